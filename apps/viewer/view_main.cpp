// chartplug-view: opens a chart description or a data file in a window to zoom, pan and select.
#include "apps/viewer/ViewerCommand.h"

int main(int argc, char** argv) {
    return chartplug::ViewerCommand::run(argc, argv);
}
