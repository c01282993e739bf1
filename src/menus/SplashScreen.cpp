#include "menus/SplashScreen.h"

#include "menus/MenuFlow.h"
#include "platform/time/Time.h"

namespace pv {

void SplashScreen::Update() {
  if (leaving) return;
  shown += Time::DeltaTime();
  if (shown < SHOW_TIME) return;
  leaving = true;
  MenuFlow::Go(MenuFlow::MAIN);
}

}  // namespace pv
