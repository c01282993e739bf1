# The outside libraries come from the system (scripts/bootstrap installs them), except Bullet,
# built from its pinned source when scripts/bootstrap could fetch it (cmake/Bullet.cmake).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/Bullet.cmake)
if(PAVOLETTE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(PAVOLETTE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# pv_static_package(NAME MODULE): the target pv::NAME for a pkg-config module, linked from its
# static archives where the system has all of them (sqlite3, freetype2, libpng and libutf8proc on
# Debian), else the shared library. Each shared library costs every process start its loading and
# thousands of symbol lookups: a headless drive is only a few milliseconds long.
function(pv_static_package NAME MODULE)
  if(TARGET pv::${NAME})
    return()
  endif()
  pkg_check_modules(${NAME} REQUIRED IMPORTED_TARGET GLOBAL ${MODULE})
  set(archives)
  foreach(lib IN LISTS ${NAME}_STATIC_LIBRARIES)
    if(lib MATCHES "^(m|dl|pthread|rt|c)$")  # part of the C library, always shared
      continue()
    endif()
    find_library(PV_STATIC_${lib} NAMES lib${lib}.a HINTS ${${NAME}_STATIC_LIBRARY_DIRS})
    if(NOT PV_STATIC_${lib})
      add_library(pv::${NAME} ALIAS PkgConfig::${NAME})
      return()
    endif()
    list(APPEND archives ${PV_STATIC_${lib}})
  endforeach()
  add_library(pv::${NAME} INTERFACE IMPORTED GLOBAL)
  target_include_directories(pv::${NAME} INTERFACE ${${NAME}_INCLUDE_DIRS})
  target_link_libraries(pv::${NAME} INTERFACE ${archives} m)
endfunction()
