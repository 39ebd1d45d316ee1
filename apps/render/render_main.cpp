// chartplug-render: renders chart descriptions and data files to PNG, SVG or PDF.
#include "apps/commandline/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    return chartplug::CommandLine::run({argv + 1, argv + argc}, std::cout, std::cerr);
}
