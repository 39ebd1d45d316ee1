// IGraphModel: the host's data, series (rows) by point positions (columns).
#pragma once

#include <boost/any.hpp>

class IGraphModel {
public:
    virtual ~IGraphModel() = default;

    virtual int seriesCount() = 0;
    virtual int pointCount() = 0;
    // out receives a boost::shared_ptr<Cell>, or stays empty where there is no data.
    virtual void cell(boost::any& out, int series, int point) = 0;
    virtual void setSelected(int series, int point, bool selected) = 0;
    virtual void clearSelection(int mode) = 0;
    virtual bool isSelected(int series, int point) = 0;
    // The cell exists and may be selected.
    virtual bool isSelectable(int series, int point) = 0;
    virtual int seriesKind(int series) = 0;
    virtual bool isSeriesVisible(int series) = 0;
};
