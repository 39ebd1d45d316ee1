// ILegend: the graph's legend as the host sees it, with the signals it emits on changes.
#pragma once

#include "sigslot/sigslot.h"

#include <boost/weak_ptr.hpp>

#include <string>

class ILegendItem;

/// Host-facing interface of the legend. The host owns the content: it adds, fills, hides
/// and removes entries and listens to the four signals. The order of the operations is part
/// of the binary contract; every operation is pure and the destructor inline, so the class
/// has no key function and hosts can dynamic_cast to it from their own binaries.
class ILegend {
public:
    virtual ~ILegend() {}

    virtual void setTitle(std::wstring const& title) = 0;
    virtual std::wstring const& title() = 0;
    /// index == count() appends a new entry; beyond that the pointer is empty.
    virtual boost::weak_ptr<ILegendItem> item(int index) = 0;
    virtual boost::weak_ptr<ILegendItem> addItem() = 0;
    virtual void clear() = 0;
    virtual void removeItem(int index) = 0;
    virtual int count() = 0;
    virtual void setPosition(int position) = 0;
    virtual int position() = 0;

    /// After setPosition stored the new position.
    sigslot::signal0<> positionChanged;
    /// With 0: an entry's text changed, or the font was re-read.
    sigslot::signal1<int> textChanged;
    /// With 0: an entry's colour changed.
    sigslot::signal1<int> colorChanged;
    /// With the index of the entry just removed.
    sigslot::signal1<int> itemRemoved;
};
