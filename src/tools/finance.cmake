# The financial functions and the wizards that ask for their arguments.
target_sources(vantrell_core PRIVATE
    finance.cpp finance.h
    financewizards.cpp financewizards.h)
