// docs/content.png: every flag and avatar as the participant editor shows them (round icons
// with a light rim on the pitch green), with their names, then the menu pictures.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "tools/icons/canvas.h"
#include "tools/icons/catalogue_model.h"
#include "tools/icons/font.h"
#include "tools/icons/steps.h"

namespace icons {
namespace {

constexpr int kColumns = 18;
constexpr int kCellW = 100;
constexpr int kCellH = 124;
constexpr int kLineH = 14;
constexpr int kIcon = 76;
constexpr int kMargin = 28;
constexpr int kHeading = 52;
constexpr int kMenuPicture = 150;

const Colour kBackground = Colour::rgb(12, 74, 40);
const Colour kRim = Colour::rgb(236, 244, 236);
constexpr eng::Rgba kLabel{226, 238, 228, 255};
constexpr eng::Rgba kTitle{255, 255, 250, 255};

struct Section {
    std::string title;
    std::vector<ListDefaultItem> items;
};

// Division rounded up: 18 items take one row, 19 take two, and none take no rows.
int rowsFor(std::size_t count) {
    return static_cast<int>((count + kColumns - 1) / kColumns);
}

// Drops code points from the end until the text and an ellipsis fit.
std::string fitted(const Font& font, std::string text, int width) {
    // A failed measurement is -1, which counts as fitting here and in the loop below.
    if (font.measure(text) <= width) return text;
    while (!text.empty()) {
        // Works back through UTF-8 bytes so the text never ends inside a code point. With C3 A9 at
        // the end, this pops A9 and stops at C3, which is not a continuation byte; the test after
        // the loop then pops that lead byte too.
        do text.pop_back();
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) text.pop_back();
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (font.measure(text + "\xE2\x80\xA6") <= width) return text + "\xE2\x80\xA6";
    }
    // The text is empty by now: not even the ellipsis alone fitted the width.
    return text;
}

// Up to two lines: words go on the first line while they fit, the rest is fitted on the second.
std::vector<std::string> labelLines(const Font& font, const std::string& text, int width) {
    if (font.measure(text) <= width) return {text};
    std::string first;
    std::size_t used = 0;
    // Tries each space as the break and keeps the last one whose prefix fits. If "Bosnia and" fits
    // but the whole of "Bosnia and Herzegovina" does not, first is "Bosnia and", used is 11, and
    // "Herzegovina" goes to the second line.
    for (std::size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', space + 1)) {
        if (font.measure(text.substr(0, space)) > width) break;
        first = text.substr(0, space);
        used = space + 1;
    }
    // There is no space to break at, or the first word alone is too wide, so the whole text is
    // shortened onto one line.
    if (first.empty()) return {fitted(font, text, width)};
    return {first, fitted(font, text.substr(used), width)};
}

// Centres the text on centreX by its rendered width. Text that cannot be rendered is left out, and
// the sheet carries on without it.
void drawText(Canvas& canvas, const Font& font, const std::string& text, eng::Rgba colour, int centreX,
              int top) {
    const auto image = font.render(text, colour);
    if (image && !image->empty()) canvas.drawImage(*image, centreX - image->width() / 2, top);
}

void drawHeading(Canvas& canvas, const Font& font, const std::string& text, int y) {
    const auto image = font.render(text, kTitle);
    if (image && !image->empty()) canvas.drawImage(*image, kMargin, y + (kHeading - image->height()) / 2);
}

}  // namespace

// Loads the catalogues and fonts, works out the sheet's height, draws the two icon grids and the
// menu row, and saves last. A missing or malformed input therefore returns false before the output
// file is touched.
bool drawContactSheet(const fs::path& resources, const fs::path& labelFont, const fs::path& out) {
    std::vector<Section> sections;
    for (const char* file : {"Country.json", "Avatar.json"}) {
        const auto json = readJson(resources / "Catalogues" / file);
        if (!json) return false;
        const auto catalogue = catalogueFromJson(*json);
        if (!catalogue || !catalogue->Items) return false;
        sections.push_back(
            {catalogue->Name + "  \xC2\xB7  " + std::to_string(catalogue->Items->size()), *catalogue->Items});
    }
    const auto menu = readJson(resources / "Catalogues" / "Menu.json");
    if (!menu) return false;

    // Has to be declared before the fonts: locals are destroyed in reverse order, so both fonts
    // are closed before the session calls TTF_Quit.
    TtfSession ttf;
    if (!ttf.ok()) return false;
    const auto labels = Font::open(labelFont, 11);
    const auto headings = Font::open(labelFont, 22);
    if (!labels || !headings) return false;

    // 2 * 28 + 18 * 100 = 1856 pixels.
    const int width = 2 * kMargin + kColumns * kCellW;
    // The canvas size is fixed before drawing, so this sum must match the steps y takes below. A
    // section of 20 items adds 52 + 2 * 124 + 14 = 314; the menu row adds 52 + 150 + 56 = 258.
    int height = kMargin;
    for (const Section& section : sections)
        height += kHeading + rowsFor(section.items.size()) * kCellH + kMargin / 2;
    height += kHeading + kMenuPicture + 2 * kMargin;

    Canvas sheet(width, height);
    sheet.fillRect(0, 0, static_cast<float>(width), static_cast<float>(height), kBackground);
    int y = kMargin;
    for (const Section& section : sections) {
        drawHeading(sheet, *headings, section.title, y);
        y += kHeading;
        for (std::size_t i = 0; i < section.items.size(); ++i) {
            const ListDefaultItem& item = section.items[i];
            // Items fill rows from the left: item 20 lands in column 2 of the second row, so its
            // cell starts at x = 28 + 200 = 228 and 124 below the first row.
            const int cellX = kMargin + static_cast<int>(i % kColumns) * kCellW;
            const int cellY = y + static_cast<int>(i / kColumns) * kCellH;
            const Point centre{cellX + kCellW / 2.0f, cellY + 8 + kIcon / 2.0f};
            const auto icon = eng::loadImage(resources / (item.sprIcon + ".png"));
            if (!icon) return false;
            // The shadow goes down before the icon, slightly larger and shifted right and down, so
            // only its edge shows past the icon and rim.
            sheet.fillCircle({centre.x + 1.5f, centre.y + 3}, kIcon / 2.0f + 2,
                             Colour::rgb(0, 0, 0).withAlpha(0.3f));
            sheet.drawImage(*icon, static_cast<int>(centre.x) - kIcon / 2,
                            static_cast<int>(centre.y) - kIcon / 2, kIcon, kIcon);
            // Drawn after the icon: the rim covers radii 36 to 39, so the icon's own edge at 38
            // lies beneath it.
            sheet.strokeCircle(centre, kIcon / 2.0f - 0.5f, 3.0f, kRim);
            // Text starts 8 + 76 + 5 = 89 below the cell's top; two lines of 14 end at 117, inside
            // the 124 of the cell.
            int lineY = cellY + 8 + kIcon + 5;
            for (const std::string& line : labelLines(*labels, item.Name, kCellW - 6)) {
                drawText(sheet, *labels, line, kLabel, static_cast<int>(centre.x), lineY);
                lineY += kLineH;
            }
        }
        y += rowsFor(section.items.size()) * kCellH + kMargin / 2;
    }

    drawHeading(sheet, *headings, "Menu  \xC2\xB7  placeholder", y);
    y += kHeading;
    int x = kMargin;
    // Menu.json has only been checked for syntax, so a missing key or wrong type throws in this
    // block and is reported as a bad file.
    try {
        for (const auto& entry : menu->at("menuItems")) {
            const auto picture =
                eng::loadImage(resources / (entry.at("SprIcon").get<std::string>() + ".png"));
            if (!picture) return false;
            sheet.drawImage(*picture, x, y, kMenuPicture, kMenuPicture);
            drawText(sheet, *labels, entry.at("Name").get<std::string>(), kLabel, x + kMenuPicture / 2,
                     y + kMenuPicture + 6);
            // After the last entry x is already one gap past the final picture, and the
            // placeholder is placed from there.
            x += kMenuPicture + 24;
        }
        const auto none = eng::loadImage(resources / (menu->at("sprNoneIcon").get<std::string>() + ".png"));
        if (!none) return false;
        // Halfway down the menu pictures, so the smaller placeholder lines up with their middle.
        const Point centre{x + 20 + kIcon / 2.0f, y + kMenuPicture / 2.0f};
        sheet.drawImage(*none, static_cast<int>(centre.x) - kIcon / 2, static_cast<int>(centre.y) - kIcon / 2,
                        kIcon, kIcon);
        sheet.strokeCircle(centre, kIcon / 2.0f - 0.5f, 3.0f, kRim);
    } catch (const nlohmann::json::exception& error) {
        eng::logError("icons: bad Menu.json: ", error.what());
        return false;
    }

    if (!eng::savePng(sheet.toImage(), out)) return false;
    eng::logInfo("icons: wrote ", out.string(), " (", width, " x ", height, ")");
    return true;
}

}  // namespace icons
