// chartplug-render: renders chart descriptions and CSV files to PNG, SVG or PDF.
#include "apps/commandline/CommandLine.h"
#include "apps/description/DescriptionError.h"
#include "apps/rendering/RenderCommand.h"

#include <exception>
#include <iostream>

// Turns the arguments after the program name into options, runs them and maps the outcome to an
// exit status: what run returns, BadInput for a DescriptionError, 1 for another standard
// exception.
int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        chartplug::RenderOptions options = chartplug::CommandLine::parse(args);
        return chartplug::RenderCommand::run(options, std::cout, std::cerr);
    } catch (chartplug::DescriptionError const& e) {
        // RenderCommand::run handles its own DescriptionErrors once rendering has begun, so this
        // covers those thrown while the arguments are parsed.
        std::cerr << e.what() << "\n";
        return chartplug::RenderCommand::BadInput;
    } catch (std::exception const& e) {
        std::cerr << "chartplug-render: " << e.what() << "\n";
        return 1;
    }
}
