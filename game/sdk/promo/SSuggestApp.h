// Cross-promotion: keeps the downloaded configuration, list and media under the data folder,
// downloads the remote configuration and the global list for the next start and at most two
// missing media files per start, and picks the next suggestion whose media is ready.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/net/net.h"
#include "game/sdk/config/SDataModel.h"

namespace decider {

class SSuggestApp : public eng::Component {
public:
    const char* typeName() const override { return "SSuggestApp"; }

    // Bodies larger than these are refused.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxMediaBytes = std::size_t{50} << 20;

    void onDestroy() override;

    void Init();
    void GetRemoteResources();
    std::optional<SuggestItemModel> GetReadySuggest() const;

    std::filesystem::path ConfigPath() const;
    std::filesystem::path ImagePath() const;
    std::filesystem::path VideoPath() const;
    std::filesystem::path GifPath() const;
    // None when `id` is not a plain name: such an item has no media file.
    std::optional<std::filesystem::path> GetRemoteImagePath(const std::string& id) const;
    std::optional<std::filesystem::path> GetRemoteVideoPath(const std::string& id) const;
    std::optional<std::filesystem::path> GetRemoteGifPath(const std::string& id) const;

    bool IsReady(const SuggestItemModel& item) const;
    // Downloads answered so far and still in flight (tests, the log).
    int DownloadsInFlight() const { return http_ ? http_->inFlight() : 0; }

private:
    SuggestModel* Suggest() const;
    bool IsDone(const std::string& id) const;
    eng::net::HttpClient& Http();
    eng::net::HttpLimits Limits(std::size_t cap) const;
    void DownloadText(const std::string& url, const std::filesystem::path& target);
    void DownloadBytes(const std::string& url, const std::filesystem::path& target);

    std::unique_ptr<eng::net::HttpClient> http_;
};

}  // namespace decider
