#pragma once
// The drives the service starts with, so that a fresh install always finds an opponent: every
// "*.rp" file of a folder, stored under the player id "seed:" + the file's name. Loading them
// again replaces them, so a restart changes nothing.
#include <cstdio>
#include <string>

#include "MatchService.h"

namespace pv::service {

// Returns how many were stored; a refused file is named in the log.
int SeedReplays(MatchService& service, const std::string& folder, FILE* log);

}  // namespace pv::service
