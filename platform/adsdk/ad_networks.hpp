#pragma once
// The three ad networks as the game calls them: a display network (bottom banner, full-screen
// interstitial, rewarded video), a video network (full-screen videos in a default and a rewarded
// placement) and a message network that only reports events as text. Events are delivered on
// the main thread, from LocalNetworks::Update.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pf::adsdk {

// ---- display network --------------------------------------------------------------------------
struct AdRequest {
    std::vector<std::string> testDevices;
};
class AdRequestBuilder {
  public:
    AdRequestBuilder& AddTestDevice(const std::string& id) {
        r_.testDevices.push_back(id);
        return *this;
    }
    AdRequest Build() const { return r_; }

  private:
    AdRequest r_;
};

enum class AdSize { Banner };  // the network's standard 320 x 50 strip
enum class AdPosition { Bottom, Top };

struct Reward {
    std::string Type;
    double Amount = 0;
};

namespace DisplayAds {
// Starts the network for an application; every ad needs it first.
void Initialize(const std::string& appId);
bool initialized();
}  // namespace DisplayAds

// A banner strip. Like the networks it stands for, a loaded banner shows itself: whoever does not
// want it hides it in OnAdLoaded.
class BannerView {
  public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    std::function<void()> OnAdLoaded;
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    const std::string& unitId() const { return unit_; }
    AdPosition position() const { return position_; }

  private:
    std::string unit_;
    AdPosition position_;
};

class InterstitialAd {
  public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    std::function<void()> OnAdClosed;
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();
    const std::string& unitId() const { return unit_; }

  private:
    std::string unit_;
};

// One per network, as the network gives it.
class RewardBasedVideoAd {
  public:
    static RewardBasedVideoAd& Instance();

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdStarted;
    std::function<void(const Reward&)> OnAdRewarded;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const;
    void Show();
    // Drops every subscription (tests, engine reset).
    void Clear();
};

// ---- video network ----------------------------------------------------------------------------
enum class ShowResult { Failed, Skipped, Finished };
struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

namespace VideoAds {
bool isInitialized();
void Initialize(const std::string& gameId, bool testMode);
// The default placement when `placement` is empty.
bool IsReady(const std::string& placement = "");
bool isShowing();
void Show(const std::string& placement = "", const ShowOptions& options = {});
}  // namespace VideoAds

// ---- message network --------------------------------------------------------------------------
namespace MessageAds {
void SetEventHandler(std::function<void(const std::string& ev)> handler);
}  // namespace MessageAds

}  // namespace pf::adsdk
