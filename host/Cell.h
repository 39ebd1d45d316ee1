// Cell: one data point of the host's model, held by boost::shared_ptr.
#pragma once

#include <string>

class Cell {
public:
    virtual ~Cell() = default;
    virtual double x() const = 0;
    virtual double y() const = 0;
    // The point's tool-tip text.
    virtual std::wstring text() const = 0;
};
