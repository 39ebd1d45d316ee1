// IGraphSettings: the host's visible ranges; dimension 1 is horizontal, 2 vertical.
#pragma once

class IGraphSettings {
public:
    virtual ~IGraphSettings() = default;

    // Writes {min, max} of the visible range to out and returns out.
    virtual double* range(double out[2], int dimension, int mode) = 0;
    // max - min of the range, never 0.
    virtual double span(int dimension) = 0;
    // The data point (x, y) lies inside both visible ranges.
    virtual bool contains(double const point[2], int mode) = 0;
    // The plot area must be square.
    virtual bool equalScale() = 0;
};
