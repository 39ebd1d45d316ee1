# Extra link lines for test folders whose binaries need more than the defaults.

# Golden images: the render pipeline runs in-process over examples/*.json.
if(TARGET test_golden AND TARGET chartplug-apps-core)
  target_link_libraries(test_golden PRIVATE chartplug-apps-core)
  target_compile_definitions(test_golden PRIVATE
    CHARTPLUG_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples"
    CHARTPLUG_GOLDEN_REFERENCE_DIR="${CMAKE_SOURCE_DIR}/tests/golden/reference"
    CHARTPLUG_GOLDEN_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}/golden-output")
  add_dependencies(test_golden chartplug)
endif()

# Reference-host tests: unit tests of the apps' parts and the bad-input table, which runs
# the chartplug-render binary.
if(TARGET test_apps AND TARGET chartplug-apps-core)
  target_link_libraries(test_apps PRIVATE chartplug-apps-core)
  target_compile_definitions(test_apps PRIVATE
    CHARTPLUG_RENDER_PATH="$<TARGET_FILE:chartplug-render>"
    CHARTPLUG_HOST_LIBRARY_PATH="$<TARGET_FILE:chartplug-host>"
    CHARTPLUG_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples")
  add_dependencies(test_apps chartplug chartplug-render)
endif()

# Viewer tests: the widget on the offscreen platform, with the plug-in loaded by dlopen.
if(TARGET test_viewer AND TARGET chartplug-viewer-core)
  target_link_libraries(test_viewer PRIVATE chartplug-viewer-core Qt6::Widgets Qt6::Test)
  target_compile_definitions(test_viewer PRIVATE CHARTPLUG_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples"
    CHARTPLUG_VIEW_BINARY="$<TARGET_FILE:chartplug-view>")
  add_dependencies(test_viewer chartplug chartplug-view)
endif()

# Robustness tests of the chart-description loader need the reference hosts' core.
if(TARGET test_robustness AND TARGET chartplug-apps-core)
  target_link_libraries(test_robustness PRIVATE chartplug-apps-core)
  target_compile_definitions(test_robustness PRIVATE CHARTPLUG_HAVE_APPS_CORE=1)
endif()

# The vector backend's test writes SVG in memory.
if(TARGET test_backends_vector)
  target_link_libraries(test_backends_vector PRIVATE Qt6::Svg)
endif()
