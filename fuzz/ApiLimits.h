// ApiLimits: the bounds that keep one decoded call sequence cheap to run.
#pragma once

namespace chartplug {

/// Bounds a well-behaved host keeps anyway (model size) or that only keep a fuzz input
/// short (operation, paint and text counts). A host that draws a graph of at most
/// maxCells cells must get every paint back well inside a second.
struct ApiLimits {
    int maxSeries = 64;
    int maxPoints = 256;
    int maxCells = 1000;
    int maxOperations = 256;
    int maxPaints = 16;
    int maxTextLength = 24;
    int maxLabels = 64;
    int maxLegendItems = 64;
    /// Also replays some recorded paints onto a Qt image (needs a QGuiApplication).
    bool qtBackend = false;
    /// A paint that takes longer breaks a promise; 0 leaves paints untimed (tests never time).
    double maxPaintSeconds = 0.0;
};

} // namespace chartplug
