# Music and sound effects on SDL2_mixer: the library vorq_sound and its test program
# vorq-tests-sound. Included from the build of the windows.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)

add_library(vorq_sound STATIC ${CMAKE_CURRENT_LIST_DIR}/sdl_sound.cpp)
target_include_directories(vorq_sound PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../..)
target_link_libraries(vorq_sound PUBLIC vorq_rules PkgConfig::SDL2_MIXER)

find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(vorq-tests-sound ${CMAKE_CURRENT_LIST_DIR}/../../tests/present/gui/sdl_sound_test.cpp)
target_link_libraries(vorq-tests-sound PRIVATE vorq_sound GTest::gtest GTest::gtest_main)
# The tests play the committed tunes and effects straight from the source tree.
target_compile_definitions(vorq-tests-sound PRIVATE
  VORQ_SOURCE_DATA="${CMAKE_CURRENT_LIST_DIR}/../../data")
gtest_discover_tests(vorq-tests-sound DISCOVERY_TIMEOUT 60)
