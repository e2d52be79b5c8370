# Screenshot tests need a display: run them under a virtual one.
find_program(XVFB_RUN xvfb-run)
function(skyroll_xvfb_test name target filter)
    if(XVFB_RUN AND TARGET ${target})
        add_test(NAME ${name}
            COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}> --gtest_filter=${filter}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
        # Mesa keeps some allocations for the life of the process; they are not ours to free.
        set_tests_properties(${name} PROPERTIES LABELS gl
            ENVIRONMENT "SKYROLL_ASSETS=${CMAKE_SOURCE_DIR}/assets;LP_NUM_THREADS=1;ASAN_OPTIONS=detect_leaks=0")
    endif()
endfunction()
skyroll_xvfb_test(render_screenshot_xvfb test_render "Screenshot.*")
skyroll_xvfb_test(ui_screenshot_xvfb test_ui "UiScreenshot.*")
skyroll_xvfb_test(gameplay_screenshot_xvfb test_gameplay "*Screenshot*")
skyroll_xvfb_test(hud_screenshot_xvfb test_ui_panels "HudScreenshot.*")
skyroll_xvfb_test(end_panels_screenshot_xvfb test_ui_panels "EndPanelsScreenshot.*")
skyroll_xvfb_test(tour_screenshot_xvfb test_app "TourScreenshot.*")
