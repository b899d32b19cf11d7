// Reading the configuration by key. Outside text: every value is checked for its type, and
// a wrong one is read as absent (logged), so a bad file can change values but never crash.
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/sdk/config/SDataModel.h"

namespace decider {
namespace {

using json = nlohmann::json;

// Reads typed values from one JSON object into fields that already hold their defaults. A missing
// or unsuitable value leaves the target untouched, so the defaults in the model structs decide the
// result. The reader only refers to the object, so the parsed document must outlive it and the
// child readers made from it. where_ is the path so far, used in warnings.
class Reader {
public:
    Reader(const json& object, std::string where) : o_(object), where_(std::move(where)) {}

    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind gets its own range check before narrowing to int. 2147483647 is accepted; 2147483648 is
    // not, and neither is 3.0, which is a floating-point value.
    void num(const char* key, int& out) const {
        const json* v = find(key);
        if (!v) return;
        if (v->is_number_integer()) {
            if (v->is_number_unsigned()) {
                const auto u = v->get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                    out = static_cast<int>(u);
                    return;
                }
            } else {
                const auto s = v->get<std::int64_t>();
                if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max()) {
                    out = static_cast<int>(s);
                    return;
                }
            }
        }
        // Reached by integers outside the int range as well as by values of another type.
        wrong(key, "a whole number");
    }
    void text(const char* key, std::string& out) const {
        const json* v = find(key);
        if (!v) return;
        if (v->is_string())
            out = v->get<std::string>();
        else
            wrong(key, "a text");
    }
    // Appends the strings in order and skips other elements, so ["a", 5, "b"] adds "a" and "b".
    void texts(const char* key, std::vector<std::string>& out) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_array()) return wrong(key, "a list");
        for (const json& e : *v)
            if (e.is_string())
                out.push_back(e.get<std::string>());
            else
                wrong(key, "a list of texts");
    }
    // The record under `key`, or an empty object when it is absent or not a record.
    Reader record(const char* key) const {
        // Static because the returned reader keeps a reference to it after this call ends. Reading
        // from an empty object finds no keys, so callers need no special case for a missing
        // record.
        static const json empty = json::object();
        const json* v = find(key);
        if (v && !v->is_object()) wrong(key, "a record");
        // Both branches are existing objects, so the reader refers to one of them and not to a
        // temporary copy. The path grows with each level: Admob inside AdsModel gives
        // "AdsModel.Admob.".
        return Reader(v && v->is_object() ? *v : empty, where_ + key + ".");
    }
    // Calls fill once for each element that is an object, with a reader placed on that element;
    // other elements are logged and skipped.
    template <class T, class Fill>
    void list(const char* key, std::vector<T>& out, Fill fill) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_array()) return wrong(key, "a list");
        for (const json& e : *v) {
            if (!e.is_object()) {
                wrong(key, "a list of records");
                continue;
            }
            // A fresh item per element starts from its struct's defaults, so nothing carries over
            // from the element before.
            T item;
            fill(Reader(e, where_ + key + "[]."), item);
            out.push_back(std::move(item));
        }
    }
    void base(SBaseModel& m) const { num("IsOn", m.IsOn); }

private:
    // An explicit null counts as absent and gives no warning. The pointer leads into the document,
    // so it is valid only while that document is alive and unchanged.
    const json* find(const char* key) const {
        auto it = o_.find(key);
        if (it == o_.end() || it->is_null()) return nullptr;
        return &*it;
    }
    // A bad ResH in a suggestion is logged as "config: Suggest.Packages[].ResH is not a whole
    // number, read as absent"; the element's index is not included.
    void wrong(const char* key, const char* expected) const {
        eng::logWarning("config: " + where_ + key + " is not " + expected + ", read as absent");
    }

    const json& o_;
    std::string where_;
};

// Shared by the configuration's own Suggest list and the downloaded global list, so an item can
// move from one to the other unchanged.
void readSuggestItem(const Reader& r, SuggestItemModel& m) {
    r.text("GameID", m.GameID);
    r.text("GameName", m.GameName);
    r.text("AppID", m.AppID);
    r.text("Type", m.Type);
    r.num("ApplyLang", m.ApplyLang);
    r.text("ResUrl", m.ResUrl);
    r.text("LocalPath", m.LocalPath);
    r.num("ResH", m.ResH);
    r.num("ResW", m.ResW);
}

// The key strings must match the JSON exactly, including spellings such as "Packpages" and
// "IntersitialID". A mismatched key gives no warning, because it looks the same as an absent one
// and the default stays.
void readRoot(const Reader& r, SDataModel& m) {
    r.num("ID", m.ID);
    r.num("IsDownload", m.IsDownload);
    r.text("ConfigURL", m.ConfigURL);
    // When the key is absent, the built-in check address remains; an empty string in the file does
    // replace it.
    r.text("InternetCheckUrl", m.InternetCheckUrl);

    const Reader force = r.record("ForceUpdate");
    force.base(m.ForceUpdate);
    force.text("AppUrl", m.ForceUpdate.AppUrl);

    const Reader ads = r.record("AdsModel");
    auto& a = m.AdsModel;
    ads.base(a);
    const Reader admob = ads.record("Admob");
    admob.base(a.Admob);
    admob.text("TypeID", a.Admob.TypeID);
    admob.text("AppID", a.Admob.AppID);
    admob.text("BannerID", a.Admob.BannerID);
    admob.text("InterstitialID", a.Admob.InterstitialID);
    admob.text("RewardedID", a.Admob.RewardedID);
    admob.text("OpenID", a.Admob.OpenID);
    const Reader vireo = ads.record("Vireo");
    vireo.base(a.Vireo);
    vireo.text("TypeID", a.Vireo.TypeID);
    vireo.text("GameId", a.Vireo.GameId);
    vireo.text("BannerID", a.Vireo.BannerID);
    vireo.text("IntersitialID", a.Vireo.IntersitialID);
    vireo.text("RewardedID", a.Vireo.RewardedID);
    ads.texts("BannerOrder", a.BannerOrder);
    ads.texts("InterstitialOrder", a.InterstitialOrder);
    ads.texts("RewardVideoOrder", a.RewardVideoOrder);
    // Stays at 90 when the file gives no usable number.
    ads.num("InterstitialFrequency", a.InterstitialFrequency);
    ads.num("BannerPosition", a.BannerPosition);
    ads.num("OpenTime", a.OpenTime);

    const Reader social = r.record("Social");
    social.base(m.Social);
    social.text("TitleShareVN", m.Social.TitleShareVN);
    social.text("TitleShareEN", m.Social.TitleShareEN);
    social.text("ContentShareVN", m.Social.ContentShareVN);
    social.text("ContentShareEN", m.Social.ContentShareEN);
    social.text("FanpageUrl", m.Social.FanpageUrl);

    const Reader center = r.record("GameCenter");
    center.base(m.GameCenter);
    center.text("LeaderboardID", m.GameCenter.LeaderboardID);

    const Reader push = r.record("PushNoti");
    push.base(m.PushNoti);
    push.list("Packpages", m.PushNoti.Packpages, [](const Reader& e, PushNotiItemModel& item) {
        e.text("Content", item.Content);
        e.text("Title", item.Title);
        e.num("IconNumber", item.IconNumber);
    });

    const Reader dev = r.record("Developer");
    dev.base(m.Developer);
    dev.text("AppID", m.Developer.AppID);
    dev.text("DeveloperID", m.Developer.DeveloperID);
    dev.text("AccID", m.Developer.AccID);

    const Reader app = r.record("App");
    app.base(m.App);
    app.text("GameID", m.App.GameID);
    app.num("IsVertical", m.App.IsVertical);
    app.text("GameName", m.App.GameName);
    app.num("ApplyLang", m.App.ApplyLang);
    app.num("IsClearRate", m.App.IsClearRate);
    app.num("IsClearData", m.App.IsClearData);

    const Reader suggest = r.record("Suggest");
    suggest.base(m.Suggest);
    suggest.text("ForceID", m.Suggest.ForceID);
    suggest.num("ShowFrequency", m.Suggest.ShowFrequency);
    suggest.text("GlobalURL", m.Suggest.GlobalURL);
    suggest.num("OpenAppCount", m.Suggest.OpenAppCount);
    suggest.list("Packages", m.Suggest.Packages, readSuggestItem);
}

// Returns the document by value, so the caller owns it and must keep it while readers refer to it.
// A valid text such as [1] or 5 is still refused, because the readers need an object at the top.
std::optional<json> parseObject(std::string_view text, const char* what) {
    if (!IsJsonText(text)) {
        eng::logWarning(std::string("config: the ") + what + " is not JSON");
        return std::nullopt;
    }
    // With exceptions turned off, a parse failure comes back as a discarded value, which is tested
    // next.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        eng::logWarning(std::string("config: the ") + what + " is not JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        eng::logWarning(std::string("config: the ") + what + " is not a JSON object: no record");
        return std::nullopt;
    }
    return doc;
}

}  // namespace

// doc stays alive until readRoot has finished. The strings are copied into m, so the returned
// record does not depend on the document.
std::optional<SDataModel> ParseSDataModel(std::string_view text) {
    auto doc = parseObject(text, "configuration");
    if (!doc) return std::nullopt;
    SDataModel m;
    readRoot(Reader(*doc, ""), m);
    return m;
}

// An object without "Packages" still gives a record, with an empty list; none means only that the
// text was not a JSON object.
std::optional<SuggestGlobalModel> ParseSuggestGlobalModel(std::string_view text) {
    auto doc = parseObject(text, "cross-promotion list");
    if (!doc) return std::nullopt;
    SuggestGlobalModel m;
    const Reader r(*doc, "");
    r.base(m);
    r.list("Packages", m.Packages, readSuggestItem);
    return m;
}

bool IsJsonText(std::string_view text) {
    // The parser stops at a NUL byte as at the end of a C string; JSON text never holds one.
    if (text.find('\0') != std::string_view::npos) return false;
    // Checks the syntax without building a document and reports bad input as false instead of
    // throwing; empty text is false too.
    return json::accept(text.begin(), text.end());
}

}  // namespace decider
