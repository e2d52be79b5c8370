# The libraries, bottom up. Each line: target, folder, what it links.
skyroll_library(engine_core platform/core nlohmann_json::nlohmann_json glm::glm Threads::Threads)
skyroll_library(engine_data platform/data engine_core)
skyroll_library(engine_storage platform/storage engine_core SQLite::SQLite3)
skyroll_library(engine_async platform/async engine_core)
skyroll_library(engine_rx platform/rx engine_async)
skyroll_library(engine_tween platform/tween engine_core)
skyroll_library(engine_physics platform/physics engine_data bullet_deps)
skyroll_library(engine_render platform/render engine_data SDL2::SDL2 PkgConfig::EPOXY PkgConfig::STB)
skyroll_library(engine_input platform/input engine_render)
skyroll_library(engine_vcam platform/vcam engine_render)
skyroll_library(engine_ui platform/ui engine_render engine_input engine_tween PkgConfig::SDL2_TTF)
skyroll_library(engine_audio platform/audio engine_data PkgConfig::SDL2_MIXER SDL2::SDL2)
skyroll_library(engine_anim platform/anim engine_data engine_render engine_ui)
skyroll_library(engine_sdk platform/sdk engine_async engine_rx engine_storage engine_render engine_ui)

# Everything of the platform, for the game and the tests of whole scenes.
add_library(engine_all INTERFACE)
target_link_libraries(engine_all INTERFACE engine_core engine_data engine_storage engine_async
    engine_rx engine_tween engine_physics engine_render engine_input engine_vcam engine_ui
    engine_audio engine_anim engine_sdk)

skyroll_library(skyroll_app app engine_all framework_all gameplay_all gameplay_types)
add_executable(skyroll app/main.cpp)
target_link_libraries(skyroll PRIVATE skyroll_app)

skyroll_tests(test_core platform/core engine_data)
skyroll_tests(test_data platform/data engine_data)
skyroll_tests(test_storage platform/storage engine_storage)
skyroll_tests(test_async platform/async engine_async THREADS)
skyroll_tests(test_rx platform/rx engine_rx THREADS)
skyroll_tests(test_tween platform/tween engine_tween)
skyroll_tests(test_physics platform/physics engine_physics)
skyroll_tests(test_render platform/render engine_render)
skyroll_tests(test_input platform/input engine_input)
skyroll_tests(test_vcam platform/vcam engine_vcam)
skyroll_tests(test_ui platform/ui engine_ui)
skyroll_tests(test_audio platform/audio engine_audio)
skyroll_tests(test_anim platform/anim engine_anim)
skyroll_tests(test_sdk platform/sdk engine_sdk THREADS)
skyroll_tests(test_app app skyroll_app)
if(TARGET test_app)
    add_dependencies(test_app skyroll)
    target_compile_definitions(test_app PRIVATE SKYROLL_BINARY="$<TARGET_FILE:skyroll>"
        SKYROLL_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
endif()

# Benchmarks: each bench/*.cpp is one Google Benchmark program linking the whole platform.
option(SKYROLL_BENCH "build the benchmark programs" ON)
file(GLOB bench_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
if(NOT SKYROLL_BENCH)
    set(bench_srcs "")
endif()
foreach(src ${bench_srcs})
    get_filename_component(bname ${src} NAME_WE)
    add_executable(${bname} ${src})
    target_link_libraries(${bname} PRIVATE engine_all benchmark::benchmark)
    # Content is found without SKYROLL_ASSETS too, from any folder.
    target_compile_definitions(${bname} PRIVATE SKYROLL_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
endforeach()

# The floor under the windowed figures: an empty GL window, nothing of the engine
# (bench/window_figures.sh runs it beside the game).
add_executable(window_floor tools/window_floor/window_floor.cpp)
target_link_libraries(window_floor PRIVATE SDL2::SDL2 PkgConfig::EPOXY)

# The game: framework (services), gameplay and ui, each folder one library.
skyroll_library(framework_util framework/util engine_data engine_rx engine_render engine_sdk)
skyroll_library(framework_pool framework/pool engine_data)
skyroll_library(framework_config framework/config engine_data engine_sdk framework_userlog)
skyroll_library(framework_app framework/app framework_config framework_pool framework_util
    framework_ads framework_userlog
    engine_all)
skyroll_library(framework_audio framework/audio framework_app engine_all)
skyroll_library(framework_userlog framework/userlog framework_app framework_config engine_sdk)
skyroll_library(framework_ads framework/ads framework_userlog framework_config framework_app engine_sdk engine_async)
add_library(framework_all INTERFACE)
target_link_libraries(framework_all INTERFACE framework_util framework_pool framework_config
    framework_app framework_audio framework_userlog framework_ads)
skyroll_tests(test_framework framework framework_all THREADS)

# Gameplay and ui are one library: the game manager calls the panels through the UI hub and the
# panels call the managers back through the game manager. Every subfolder is globbed in.
file(GLOB_RECURSE game_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/gameplay/*.cpp
    ${CMAKE_SOURCE_DIR}/ui/*.cpp)
add_library(skyroll_game STATIC ${game_srcs})
target_include_directories(skyroll_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(skyroll_game PUBLIC framework_all engine_all)
# The names the app, the suites and the benchmarks link by.
foreach(alias gameplay_all gameplay_types ui_panels)
    add_library(${alias} INTERFACE)
    target_link_libraries(${alias} INTERFACE skyroll_game)
endforeach()
skyroll_tests(test_gameplay gameplay skyroll_game)
foreach(b bench_levels bench_ball bench_level12)
    if(TARGET ${b})
        target_link_libraries(${b} PRIVATE skyroll_game)
    endif()
endforeach()
skyroll_tests(test_ui_panels ui skyroll_game)
# The whole game, started as the binary starts it.
if(TARGET bench_play_scene)
    target_link_libraries(bench_play_scene PRIVATE skyroll_app)
endif()
if(TARGET bench_startup)
    add_dependencies(bench_startup skyroll)
    target_compile_definitions(bench_startup PRIVATE SKYROLL_BINARY="$<TARGET_FILE:skyroll>")
endif()

# The engine and the services know nothing of the game: no header of gameplay/ or ui/ in them.
add_test(NAME layering_engine_includes_no_game
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
set_tests_properties(layering_engine_includes_no_game PROPERTIES LABELS unit)
