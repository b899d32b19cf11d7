/*
 * Shows a browser of folders and picture tiles, and hands the chosen file, or none, to a waiting
 * callback. pickImage builds the overlay and lists a folder; the list view asks for cells, and
 * those request the thumbnails they lack. One worker thread decodes the newest request first and
 * posts the pixels through the main-thread queue to arrived, which makes the texture and refreshes
 * the cells. The request queue is shared under a mutex, while the view and the thumbnail maps
 * belong to the main thread. Picks, drops and cancels all end in answer, which closes the view.
 */
#include "engine/ui/gallery_view.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/detail/picker_look.h"
#include "engine/ui/list_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_build.h"

namespace eng::ui {
namespace fs = std::filesystem;

namespace {

// Four tiles of 262 and three gaps of 6 make a row 1066 wide.
constexpr int kColumns = 4;
constexpr float kTile = 262;
constexpr float kGap = 6;
constexpr float kFolderRow = 112;
constexpr int kThumbSide = 256;
// Thumbnails kept at once (about 256 kB each); the rest decode again when scrolled back.
constexpr std::size_t kThumbCache = 240;

bool isPictureFile(const fs::path& p) {
    std::string ext = p.extension().string();
    // Lower case lets ".JPG" count too. The unsigned char matters: std::tolower is undefined for
    // negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".webp" || ext == ".bmp" ||
           ext == ".gif";
}

// The centred square of `image`, at most kThumbSide on a side: tiles fill like a phone's.
eng::Image squareThumbnail(const eng::Image& image) {
    // For a 400 by 300 image the side is 300 and the crop starts at x 50, y 0; the result is then
    // reduced to 256. A square already smaller than that is not enlarged.
    const int side = std::min(image.width(), image.height());
    if (side <= 0) return {};
    eng::Image square(side, side);
    const int x0 = (image.width() - side) / 2, y0 = (image.height() - side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) square.at(x, y) = image.at(x0 + x, y0 + y);
    return side > kThumbSide ? eng::resize(square, kThumbSide, kThumbSide) : square;
}

}  // namespace

// Reads one level of the folder, without throwing for one that cannot be opened: the listing is
// then empty. Folders come back sorted by path and pictures newest first. The limit counts
// pictures in the order the directory yields them, before sorting, and does not apply to folders.
FolderListing listPictureFolder(const fs::path& folder, std::size_t limit) {
    FolderListing out;
    std::vector<std::pair<fs::file_time_type, fs::path>> pictures;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        logInfo("gallery: cannot read ", folder.string(), ": ", ec.message());
        return out;
    }
    // Stepping with an error code means a failure midway ends the scan without an exception, and
    // what was read so far is kept.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path& p = it->path();
        if (p.filename().string().rfind('.', 0) == 0) continue;  // hidden
        std::error_code e;
        // Follows links once; a loop or a dangling link is neither, so it is skipped. The
        // entry knows a plain file's type from the listing itself: one stat, for its time.
        if (it->is_directory(e)) {
            out.folders.push_back(p);
        } else if (!e && it->is_regular_file(e) && isPictureFile(p) && pictures.size() < limit) {
            const auto when = it->last_write_time(e);
            // A picture whose time cannot be read gets the earliest time and so sorts last.
            pictures.emplace_back(e ? fs::file_time_type::min() : when, p);
        }
    }
    std::sort(out.folders.begin(), out.folders.end());
    // Stable, so pictures with equal times keep the order in which they were listed.
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [when, p] : pictures) out.pictures.push_back(std::move(p));
    return out;
}

// Everything the picker owns; the worker's results and SDL's drops reach it through the
// main-thread queue while it is alive.
struct DesktopGalleryPicker::State : ListViewDelegate, InputListener {
    World& world;
    bool windowDrops = false;
    Renderer* renderer = nullptr;  // while open: the window whose drops answer the pick
    InputSystem* input = nullptr;
    std::optional<fs::path> start;
    fs::path folder;
    FolderListing listing;
    // Set exactly while a pick is open; isOpen and the ways to finish a pick test it.
    Answer pending;
    std::string title;
    Handle<Object> root;
    Handle<ListView> list;
    Handle<Text> heading;
    // Means something only while renderer is set.
    int dropHandler = 0;
    // Queued results hold a weak pointer to this. Once the state is gone the lock fails, and a
    // late result does not touch a dead object.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // Thumbnails: decoded on the worker, kept most recent first.
    struct Thumb {
        std::shared_ptr<Texture> texture;
        bool broken = false;
    };
    std::unordered_map<std::string, Thumb> thumbs;
    // Keys in order of arrival, with the next to be evicted at the back. Showing a thumbnail again
    // does not move it forward.
    std::list<std::string> recent;
    // Files that would not decode. They are not requested again, and their tiles ignore clicks.
    std::set<std::string> broken;
    // Asked for and not yet arrived. Touched on the main thread alone, so it needs no lock.
    std::set<std::string> requested;
    // Counts thumbnails that arrived, and does not fall when one is evicted.
    int ready = 0;

    // Guards queue, generation and stopping, which both threads use.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<fs::path> queue;  // newest request first
    std::uint64_t generation = 0;
    bool stopping = false;
    std::thread worker;

    State(World& w, bool drops, InputSystem* in, std::optional<fs::path> s)
        : world(w), windowDrops(drops), input(in), start(std::move(s)) {
        // Started in the body, once the members the thread uses have been constructed.
        worker = std::thread([this] { work(); });
        if (input) input->addListener(*this, 50);
    }

    // The window is looked up when the gallery opens: it may come after the picker.
    void listenForDrops() {
        // A set renderer means the handler is already registered; a second one would answer the
        // same drop twice.
        if (!windowDrops || renderer) return;
        renderer = world.system<Renderer>();
        if (!renderer) return;
        dropHandler = renderer->addEventHandler([this](const SDL_Event& e) {
            if (e.type != SDL_DROPFILE || !e.drop.file) return;
            const fs::path file = fs::u8path(e.drop.file);
            // SDL2 leaves freeing the dropped name to the receiver, so the path is copied out of
            // it first.
            SDL_free(e.drop.file);
            drop(file);
        });
    }
    void stopListeningForDrops() {
        if (renderer) renderer->removeEventHandler(dropHandler);
        renderer = nullptr;
    }

    // Stops the worker before the members it uses go away. A pick still open is closed without its
    // callback being called. The world and the input system are used here, so they must outlive
    // the picker.
    ~State() override {
        *alive = false;
        {
            // Set under the lock, so the worker cannot miss it between testing its condition and
            // going to sleep.
            std::lock_guard lock(mutex);
            stopping = true;
            queue.clear();
        }
        wake.notify_all();
        // Waits for a decode in progress to finish; the rest of the queue has been dropped.
        worker.join();
        if (input) input->removeListener(*this);
        close();
    }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The condition covers both wake-ups without cause and requests made while the worker
            // was busy decoding.
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) {
                // SDL keeps an error buffer per thread that set one; this thread is not SDL's.
                SDL_TLSCleanup();
                return;
            }
            const fs::path file = queue.front();
            queue.pop_front();
            const std::uint64_t gen = generation;
            // Decoding runs unlocked, so that request and openFolder do not hold up the main
            // thread meanwhile.
            lock.unlock();
            // Twice the tile's side on the long edge, so the centred square still fills the tile.
            auto image = loadPickedImage(file, kThumbSide * 2);
            // A null pointer carries the failure to arrived, which marks the file as broken.
            std::shared_ptr<eng::Image> pixels =
                image ? std::make_shared<eng::Image>(squareThumbnail(image.value())) : nullptr;
            std::weak_ptr<bool> token = alive;
            // Pixels alone cross the threads; the texture is made on the main thread.
            world.mainThreadQueue().enqueue([this, token, file, pixels, gen] {
                if (token.lock()) arrived(file, pixels, gen);
            });
            lock.lock();
        }
    }

    // Runs on the main thread. Results for a folder already left are kept too: keys are full
    // paths, so going back finds them.
    void arrived(const fs::path& file, const std::shared_ptr<eng::Image>& pixels, std::uint64_t gen) {
        const std::string key = file.string();
        // Without this, a thumbnail evicted later could not be requested again.
        requested.erase(key);
        if (!pixels) {
            broken.insert(key);
        } else {
            thumbs[key] = {std::make_shared<Texture>(std::move(*pixels)), false};
            recent.push_front(key);
            ++ready;
            // The 241st thumbnail pushes out the one that arrived first.
            while (recent.size() > kThumbCache) {
                thumbs.erase(recent.back());
                recent.pop_back();
            }
        }
        (void)gen;
        // The view may have closed during the decode; the thumbnail is kept all the same.
        if (ListView* l = list.get()) l->refreshActiveCells();
    }

    void request(const fs::path& file) {
        const std::string key = file.string();
        // Skips files that are decoded, broken or already on their way. The insert both tests for
        // the last case and marks the file.
        if (thumbs.count(key) || broken.count(key) || !requested.insert(key).second) return;
        {
            std::lock_guard lock(mutex);
            // At the front, so tiles just scrolled into view are decoded before those already
            // passed.
            queue.push_front(file);
        }
        wake.notify_one();
    }

    // --- the view ---
    int folderRows() const { return static_cast<int>(listing.folders.size()); }
    // Rounds up: 9 pictures take 3 rows.
    int pictureRows() const { return static_cast<int>((listing.pictures.size() + kColumns - 1) / kColumns); }
    int numberOfCells(ListView&) override { return folderRows() + pictureRows(); }
    // Folders come first, one to a row, followed by rows of pictures.
    float cellSize(ListView&, int index) override { return index < folderRows() ? kFolderRow : kTile; }

    struct FolderCell : ListCell {
        Handle<Text> name;
        fs::path target;
    };
    struct PictureRow : ListCell {
        std::array<Handle<Image>, kColumns> tiles;
        std::array<Handle<Text>, kColumns> marks;
        // Cells are reused for other rows, so the click listeners read the file from here when
        // clicked. An empty path marks an unused tile.
        std::array<fs::path, kColumns> files;
    };

    ListCell* cellView(ListView& l, int index, int) override {
        if (index < folderRows()) {
            auto* cell = l.dequeueCell<FolderCell>(
                "folder", [this](Object& content) { return makeFolderCell(content); });
            cell->target = listing.folders[static_cast<std::size_t>(index)];
            if (Text* t = cell->name.get()) t->setText("\u25B8  " + cell->target.filename().string());
            return cell;
        }
        auto* row = l.dequeueCell<PictureRow>("pictures",
                                              [this](Object& content) { return makePictureRow(content); });
        // With 2 folders, row 3 is the second picture row and starts at picture 4.
        const std::size_t first = static_cast<std::size_t>(index - folderRows()) * kColumns;
        for (int c = 0; c < kColumns; ++c) {
            const std::size_t i = first + static_cast<std::size_t>(c);
            Image* tile = row->tiles[static_cast<std::size_t>(c)].get();
            Text* mark = row->marks[static_cast<std::size_t>(c)].get();
            const bool used = i < listing.pictures.size();
            // The last row may be partly filled: with 9 pictures it shows one tile and hides
            // three. It is set both ways because a reused row may have hidden tiles.
            tile->object().setActive(used);
            row->files[static_cast<std::size_t>(c)] = used ? listing.pictures[i] : fs::path();
            if (!used) continue;
            const std::string key = listing.pictures[i].string();
            auto found = thumbs.find(key);
            const bool isBroken = broken.count(key) > 0;
            mark->setText(isBroken ? "\u2715" : "");
            if (found != thumbs.end()) {
                tile->setColor(kPickerWhite());
                Sprite s = Sprite::whole(found->second.texture);
                tile->setSprite(s);
            } else {
                // A reused tile still has the sprite of its former picture.
                tile->clearSprite();
                tile->setColor(isBroken ? detail::kPickerBar : detail::kPickerTile);
                // Decoding is asked for when a cell is filled, so a large folder is not decoded up
                // front. When the result arrives, the refresh fills the tile.
                if (!isBroken) request(listing.pictures[i]);
            }
        }
        return row;
    }
    static Color kPickerWhite() { return detail::kPickerWhite; }

    ListCell* makeFolderCell(Object& content) {
        RectTransform& rt = createElement(world, "Folder", &content);
        auto* cell = rt.object().addComponent<FolderCell>();
        RectTransform& back = createElement(world, "Back", &rt.object());
        stretchToParent(back, {24, 8}, {24, 8});
        auto* fill = back.object().addComponent<Image>();
        fill->setColor(detail::kPickerTile);
        fill->setCornerRadius(28);
        auto* button = back.object().addComponent<Button>();
        button->setTargetGraphic(fill);
        Text& name = detail::label(world, "Name", &back.object(), "", 44, detail::kPickerWhite,
                                   TextAnchor::MiddleLeft);
        stretchToParent(*RectTransform::of(name.object()), {40, 0}, {40, 0});
        cell->name = &name;
        const Handle<FolderCell> self(cell);
        button->onClick().addListener([this, self] {
            // The path is copied because opening a folder reloads the list, which may give this
            // cell another target during the call.
            if (FolderCell* c = self.get()) openFolder(fs::path(c->target));
        });
        return cell;
    }

    ListCell* makePictureRow(Object& content) {
        RectTransform& rt = createElement(world, "Pictures", &content);
        auto* row = rt.object().addComponent<PictureRow>();
        const float width = kColumns * kTile + (kColumns - 1) * kGap;
        for (int c = 0; c < kColumns; ++c) {
            RectTransform& tile = createElement(world, "Tile" + std::to_string(c), &rt.object());
            // Places the tiles about the row's centre: the first is at -533 + 131 = -402, and
            // steps of 268 lead to -134, 134 and 402.
            placeAt(tile, {0.5f, 0.5f}, {kTile - kGap, kTile - kGap},
                    {-width / 2 + kTile / 2 + c * (kTile + kGap), 0});
            auto* img = tile.object().addComponent<Image>();
            auto* button = tile.object().addComponent<Button>();
            button->setTargetGraphic(img);
            Text& mark = detail::label(world, "Mark", &tile.object(), "", 64, detail::kPickerMuted);
            stretchToParent(*RectTransform::of(mark.object()));
            row->tiles[static_cast<std::size_t>(c)] = img;
            row->marks[static_cast<std::size_t>(c)] = &mark;
            const Handle<PictureRow> self(row);
            button->onClick().addListener([this, self, c] {
                PictureRow* r = self.get();
                if (!r) return;
                // A copy, since picking closes the view and destroys the row that holds the path.
                const fs::path file = r->files[static_cast<std::size_t>(c)];
                if (file.empty() || broken.count(file.string())) return;
                pick(file);
            });
        }
        return row;
    }

    void build() {
        Object& overlay = detail::makeOverlay(world, "GalleryPicker");
        root = &overlay;
        RectTransform& bar = createElement(world, "Bar", &overlay);
        bar.setAnchors({0, 1}, {1, 1});
        bar.setPivot({0.5f, 1});
        bar.setSizeDelta({0, 200});
        bar.setAnchoredPosition({0, 0});
        bar.object().addComponent<Image>()->setColor(detail::kPickerBar);
        Button& up =
            detail::pillButton(world, "BtnUp", &bar.object(), "\u2191 Up", false, [this] { goUp(); });
        placeAt(*RectTransform::of(up.object()), {0, 0.5f}, {220, 120}, {32, 0});
        Button& cancelButton =
            detail::pillButton(world, "BtnCancel", &bar.object(), "Cancel", false, [this] { cancel(); });
        placeAt(*RectTransform::of(cancelButton.object()), {1, 0.5f}, {260, 120}, {-32, 0});
        Text& head = detail::label(world, "Title", &bar.object(), title, 50, detail::kPickerWhite,
                                   TextAnchor::MiddleCenter, true);
        placeAt(*RectTransform::of(head.object()), {0.5f, 0.5f}, {500, 120});
        head.setBestFit(true);
        head.setMinFontSize(28);
        heading = &head;

        RectTransform& grid = createElement(world, "Grid", &overlay);
        // Leaves 200 at the top for the bar and 140 at the bottom for the hint.
        stretchToParent(grid, {0, 140}, {0, 200});
        grid.object().addComponent<RectMask>();
        auto* scroll = grid.object().addComponent<ScrollView>();
        RectTransform& content = createElement(world, "Content", &grid.object());
        scroll->setContent(&content);
        scroll->setHorizontal(false);
        auto* l = grid.object().addComponent<ListView>();
        l->setSpacing(kGap);
        l->setPadding(kGap, kGap);
        // The list calls back into this state, which therefore has to outlive it; the destructor
        // closes the view for that reason.
        l->setDelegate(this);
        list = l;

        Text& hint = detail::label(world, "Hint", &overlay, "Or drop a picture onto the window", 38,
                                   detail::kPickerMuted);
        placeAt(*RectTransform::of(hint.object()), {0.5f, 0}, {1000, 120}, {0, 10});
    }

    // Destroying the root takes the whole view with it. The folder, listing and thumbnails stay,
    // so the next pick can reuse what is decoded. With nothing open it does nothing.
    void close() {
        stopListeningForDrops();
        if (Object* o = root.get()) world.destroy(o);
        root = nullptr;
        list = nullptr;
    }

    void openFolder(const fs::path& f) {
        folder = f;
        listing = listPictureFolder(f);
        {
            std::lock_guard lock(mutex);
            queue.clear();  // the old folder's thumbnails are no longer wanted first
            ++generation;
        }
        // Goes with clearing the queue: a dropped request left marked here would not be made
        // again, and its tile would stay blank.
        requested.clear();
        // A root such as "/" has no file name, so its whole path is shown.
        if (Text* h = heading.get())
            h->setText(folder.filename().empty() ? folder.string() : folder.filename().string());
        // Comes after the listing is replaced, because the row counts are read from it.
        if (ListView* l = list.get()) l->reloadData();
    }

    // The root is its own parent, and a bare relative name has no parent path; in both cases the
    // view stays where it is.
    void goUp() {
        if (pending && folder.has_parent_path() && folder.parent_path() != folder)
            openFolder(folder.parent_path());
    }

    void answer(std::optional<fs::path> file) {
        // The callback is taken out and the view closed before it runs, so it may start a new pick
        // without that one being closed here.
        Answer done = std::move(pending);
        // Cleared by hand because isOpen tests it, and a move need not leave it empty.
        pending = nullptr;
        close();
        if (done) done(std::move(file));
    }

    void pick(const fs::path& file) {
        if (pending) answer(file);
    }
    void drop(const fs::path& file) {
        if (pending)
            answer(file);
        else
            logInfo("gallery: a dropped file with no pick open is ignored");
    }
    void cancel() {
        if (pending) answer(std::nullopt);
    }

    bool onKeyEvent(const KeyEvent& event) override {
        // With no pick open the key goes on to other listeners. Releases and repeats are passed
        // over, so holding the key cancels once.
        if (!pending || !event.down || event.repeat || !event.isBack()) return false;
        cancel();
        return true;
    }
};

DesktopGalleryPicker::DesktopGalleryPicker(World& world, bool windowDrops, InputSystem* input,
                                           std::optional<fs::path> start)
    : state_(std::make_shared<State>(world, windowDrops, input, std::move(start))) {}

DesktopGalleryPicker::~DesktopGalleryPicker() = default;

bool DesktopGalleryPicker::canPick() const {
    std::error_code ec;
    // Either a readable start folder or a window that can take drops is enough. The error code
    // makes a missing folder count as no rather than throw.
    return (state_->start && fs::is_directory(*state_->start, ec)) ||
           (state_->windowDrops && state_->world.system<Renderer>() != nullptr);
}

void DesktopGalleryPicker::pickImage(const std::string& title, const std::string& mimeFilter, Answer answer) {
    (void)mimeFilter;  // the gallery offers pictures only
    // A pick still open is answered with no file first, which also removes its overlay before the
    // new one is built.
    if (state_->pending) state_->answer(std::nullopt);
    state_->pending = std::move(answer);
    state_->title = title;
    // Has to come before openFolder, which fills the heading and the list made here.
    state_->build();
    state_->listenForDrops();
    std::error_code ec;
    // Falls back to the current directory when the start folder is unset or is not a directory.
    state_->openFolder(state_->start && fs::is_directory(*state_->start, ec) ? *state_->start
                                                                             : fs::current_path(ec));
}

bool DesktopGalleryPicker::isOpen() const {
    return static_cast<bool>(state_->pending);
}
void DesktopGalleryPicker::openFolder(const fs::path& folder) {
    // Ignored while closed, as there is no view to fill.
    if (isOpen()) state_->openFolder(folder);
}
void DesktopGalleryPicker::goUp() {
    state_->goUp();
}
void DesktopGalleryPicker::pick(const fs::path& file) {
    state_->pick(file);
}
void DesktopGalleryPicker::drop(const fs::path& file) {
    state_->drop(file);
}
void DesktopGalleryPicker::cancel() {
    state_->cancel();
}
// Still gives the last folder shown after the pick has ended.
const fs::path& DesktopGalleryPicker::currentFolder() const {
    return state_->folder;
}
const FolderListing& DesktopGalleryPicker::listing() const {
    return state_->listing;
}
int DesktopGalleryPicker::thumbnailsReady() const {
    return state_->ready;
}
bool DesktopGalleryPicker::isBroken(const fs::path& file) const {
    return state_->broken.count(file.string()) > 0;
}
// Null while no pick is open.
Object* DesktopGalleryPicker::overlay() const {
    return state_->root.get();
}

}  // namespace eng::ui
