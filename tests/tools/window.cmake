# The solver and the formula page's model need no window.
vantrell_core_test(tools_window_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/solver_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/equations_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formulapage_test.cpp)

if(VANTRELL_GUI)
    vantrell_qt_test(tools_window_tests ${CMAKE_CURRENT_LIST_DIR}/frmtools_test.cpp)
endif()

if(VANTRELL_GUI)
    # The wizards with the real boxes, answered by keys.
    vantrell_qt_test(tools_wizardboxes_tests ${CMAKE_CURRENT_LIST_DIR}/wizardboxes_test.cpp)
endif()
