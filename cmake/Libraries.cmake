# Third-party libraries, found once for the whole tree.
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf QUIET)
find_package(SDL2_mixer QUIET)
find_package(SDL2_image QUIET)
find_package(box2d QUIET)
find_package(nlohmann_json QUIET)
find_package(CURL QUIET)
find_package(Threads REQUIRED)
# Pictures from outside (data folder, network) are decoded by these maintained decoders only.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
pkg_check_modules(NETTLE QUIET IMPORTED_TARGET nettle)
pkg_check_modules(STB QUIET IMPORTED_TARGET stb)
if(SKIJUMP_TESTS)
  find_package(GTest REQUIRED)
endif()
# The loopback HTTP server of the local game server and of the tests' fake game server.
pkg_check_modules(HTTPLIB QUIET IMPORTED_TARGET cpp-httplib)
# The local game server's database.
pkg_check_modules(SQLITE3 QUIET IMPORTED_TARGET sqlite3)
if(SKIJUMP_BENCH)
  find_package(benchmark REQUIRED)
endif()
