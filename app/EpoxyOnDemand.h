#pragma once
// libepoxy, opened by the `pavolette` binary when a run first draws (EpoxyOnDemand.cpp).

namespace pv {

// True once a run has opened libepoxy, and with it the GL driver.
bool EpoxyOpened();

}  // namespace pv
