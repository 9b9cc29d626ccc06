# Every dependency is a Debian package (see tools/install-deps.sh); nothing is fetched.
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(spdlog REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)

# SDL2_image, SDL2_ttf and SDL2_mixer ship pkg-config files on Debian 12, not CMake packages.
foreach(lib image ttf mixer)
  string(TOUPPER ${lib} up)
  pkg_check_modules(SDL2_${up} REQUIRED IMPORTED_TARGET SDL2_${lib})
  if(NOT TARGET SDL2_${lib}::SDL2_${lib})
    add_library(SDL2_${lib}::SDL2_${lib} INTERFACE IMPORTED)
    target_link_libraries(SDL2_${lib}::SDL2_${lib} INTERFACE PkgConfig::SDL2_${up})
  endif()
endforeach()
# sd-bus (desktop notifications) comes with libsystemd.
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()

# The game API server: libmicrohttpd, SQLite and libpq. cpp-httplib (a compiled library on Debian)
# is the tests' and benchmarks' HTTP client and their local stand-in servers.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
