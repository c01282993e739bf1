#pragma once
// Runs the configuration service's downloads as routines of the main loop, on the persistent
// object "kelvara" that survives scene changes. One worker lives at a time; a second destroys its
// own object when it starts.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pv {

class WebConfiguratorWorker : public Component {
 public:
  // A checked reference: the configurator outlives engines, and must not reach a worker that went.
  static inline Ref<WebConfiguratorWorker> Instance;

  void LoadJSON(const std::string& url);
  void LoadBanner(const std::string& url, const std::string& filePath);
  void LoadInterstitial(const std::string& url, const std::string& filePath);

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine JsonRoutine(std::string url);
  // The banner and the interstitial: cached, else downloaded and saved; `banner` announces it.
  Routine PictureRoutine(std::string url, std::string filePath, bool banner);
};

}  // namespace pv
