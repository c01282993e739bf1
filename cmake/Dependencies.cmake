# Every outside library comes from the system (scripts/bootstrap installs them); nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)
# The command-line parser (header only).
find_package(CLI11 2.1 REQUIRED CONFIG)
if(PAVOLETTE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(PAVOLETTE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
