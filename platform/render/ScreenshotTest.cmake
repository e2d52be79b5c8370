# The renderer's screenshot test needs a display: run it under a virtual one.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET test_render)
    add_test(NAME render_screenshot_xvfb
        COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:test_render> --gtest_filter=Screenshot.*
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(render_screenshot_xvfb PROPERTIES LABELS "unit;gl"
        ENVIRONMENT "SKYROLL_ASSETS=${CMAKE_SOURCE_DIR}/assets;LP_NUM_THREADS=1")
endif()
