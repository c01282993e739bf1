# Precompiled headers: the outside headers nearly every source parses (the standard library,
# glm, nlohmann/json, and gtest/gmock for the tests) are parsed once per build, not once per
# source. Two headers are built, one for the code and one for the tests; every other target
# reuses one of them, so all flags but the per-target definitions must stay global.
option(PAVOLETTE_PCH "Precompile the common outside headers" ON)
# Through a precompiled header GCC 12 no longer knows the outside headers' lines as system lines:
# it shows its known false positives about std::string's memcpy (bounds, object size, reads) and
# takes gtest's EXPECT inside an unbraced if for an ambiguous else. The sanitize build (clang)
# keeps these compile-time checks and checks bounds at run time.
if(PAVOLETTE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-dangling-else)
endif()

set(PAVOLETTE_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view>
  <unordered_map> <unordered_set> <utility> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp> <glm/gtx/quaternion.hpp>
  <nlohmann/json.hpp>)

# Every target defined in DIR and below.
function(pavolette_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pavolette_targets_below("${sub}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every compiled target of the tree one of the two shared headers.
function(pavolette_precompile_all)
  if(NOT PAVOLETTE_PCH)
    return()
  endif()
  add_library(pv_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/Empty.cpp)
  target_link_libraries(pv_pch PRIVATE nlohmann_json::nlohmann_json glm::glm)
  target_precompile_headers(pv_pch PRIVATE ${PAVOLETTE_PCH_HEADERS})
  if(PAVOLETTE_BUILD_TESTS)
    add_library(pv_pch_test OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/Empty.cpp)
    target_link_libraries(pv_pch_test PRIVATE nlohmann_json::nlohmann_json glm::glm GTest::gmock GTest::gtest)
    target_precompile_headers(pv_pch_test PRIVATE ${PAVOLETTE_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  pavolette_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(t MATCHES "^pv_pch" OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(libs MATCHES "SDL2")
      continue() # SDL's flags define _REENTRANT, which the shared headers were built without
    endif()
    if(PAVOLETTE_BUILD_TESTS AND libs MATCHES "GTest::")
      target_precompile_headers(${t} REUSE_FROM pv_pch_test)
    else()
      target_precompile_headers(${t} REUSE_FROM pv_pch)
    endif()
  endforeach()
endfunction()
