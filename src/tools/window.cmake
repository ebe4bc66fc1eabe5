# The tools window: the equation solver and the formula page's model in the
# core, the window itself on the Qt side.
target_sources(vantrell_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/equations.cpp ${CMAKE_CURRENT_LIST_DIR}/equations.h
    ${CMAKE_CURRENT_LIST_DIR}/formulapage.cpp ${CMAKE_CURRENT_LIST_DIR}/formulapage.h
    ${CMAKE_CURRENT_LIST_DIR}/links.h
    ${CMAKE_CURRENT_LIST_DIR}/solver.cpp ${CMAKE_CURRENT_LIST_DIR}/solver.h
    ${CMAKE_CURRENT_LIST_DIR}/wizardlist.cpp ${CMAKE_CURRENT_LIST_DIR}/wizardlist.h)

# The solver's exact rational arithmetic.
find_package(PkgConfig REQUIRED)
pkg_check_modules(gmpxx REQUIRED IMPORTED_TARGET gmpxx)
target_link_libraries(vantrell_core PUBLIC PkgConfig::gmpxx)

if(VANTRELL_GUI)
    target_sources(vantrell_secondary PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/clicklabel.cpp ${CMAKE_CURRENT_LIST_DIR}/clicklabel.h
        ${CMAKE_CURRENT_LIST_DIR}/desktoplinks.cpp ${CMAKE_CURRENT_LIST_DIR}/desktoplinks.h
        ${CMAKE_CURRENT_LIST_DIR}/frmtools.cpp ${CMAKE_CURRENT_LIST_DIR}/frmtools.h
        ${CMAKE_CURRENT_LIST_DIR}/frmtools_about.cpp ${CMAKE_CURRENT_LIST_DIR}/frmtools_controls.h
        ${CMAKE_CURRENT_LIST_DIR}/frmtools_equations.cpp
        ${CMAKE_CURRENT_LIST_DIR}/frmtools_finance.cpp
        ${CMAKE_CURRENT_LIST_DIR}/frmtools_formula.cpp)
endif()
