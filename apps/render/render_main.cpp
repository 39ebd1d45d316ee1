// chartplug-render: renders chart descriptions and CSV files to PNG, SVG or PDF.
#include "apps/commandline/CommandLine.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    try {
        return chartplug::CommandLine::run({argv + 1, argv + argc}, std::cout, std::cerr);
    } catch (std::exception const& e) {
        std::cerr << "chartplug-render: " << e.what() << "\n";
        return 1;
    }
}
