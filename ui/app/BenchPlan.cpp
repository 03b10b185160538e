#include "BenchPlan.h"

#include <QMap>

#include <algorithm>

namespace phasorix {

QSize BenchSize(const QList<BenchTool>& tools, const BenchChrome& chrome, bool wanted)
{
    QMap<int, QSize> groups;
    QMap<int, int> counts;
    for (const BenchTool& tool : tools) {
        const QSize size = wanted ? tool.wanted.expandedTo(tool.least) : tool.least;
        groups[tool.group] = groups.value(tool.group).expandedTo(size);
        ++counts[tool.group];
    }
    int width = 0, height = 0;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        width += it.value().width() + (it == groups.cbegin() ? 0 : chrome.separator);
        height = qMax(height, it.value().height() + (counts[it.key()] > 1 ? chrome.tabBar : 0));
    }
    return QSize(width + 2 * chrome.dockFrame,
                 height + chrome.menuBar + chrome.dockTitle + 2 * chrome.dockFrame);
}

BenchDocking DockTool(const QList<BenchTool>& docked, const BenchTool& arriving, int frontGroup,
                      const BenchChrome& chrome, const BenchWidthFor& widthFor)
{
    // The arriving tool in `group`, and every tool docked there too where `allInOne`.
    const auto dockedIn = [&](int group, bool allInOne) {
        QList<BenchTool> tools = docked;
        for (BenchTool& tool : tools)
            if (allInOne) tool.group = group;
        tools << arriving;
        tools.last().group = group;
        return BenchDocking{group, group == arriving.group, allInOne, BenchSize(tools, chrome, false),
                            BenchSize(tools, chrome, true)};
    };
    const auto hasRoom = [&widthFor](const BenchDocking& docking) {
        return widthFor(docking.wanted, docking.least) >= docking.least.width();
    };
    // Side by side needs the least of every group docked now and the
    // arriving tool's.
    const BenchDocking beside = dockedIn(arriving.group, false);
    if (docked.isEmpty() || hasRoom(beside)) return beside;
    // Where the desk cannot give the workbench that width, the arriving tool
    // shares a place, tabbed: the one in front's where that has room, else
    // another's, the one leaving the workbench narrowest first.
    QList<BenchDocking> tabbed{dockedIn(frontGroup, false)};
    for (const BenchTool& tool : docked)
        if (std::none_of(tabbed.cbegin(), tabbed.cend(),
                         [&tool](const BenchDocking& docking) { return docking.group == tool.group; }))
            tabbed << dockedIn(tool.group, false);
    if (hasRoom(tabbed.first())) return tabbed.first();
    std::stable_sort(tabbed.begin() + 1, tabbed.end(), [](const BenchDocking& a, const BenchDocking& b) {
        return a.least.width() < b.least.width();
    });
    for (const BenchDocking& docking : tabbed.mid(1))
        if (hasRoom(docking)) return docking;
    // Tabbed in no one place has room: all of them in the place of the one
    // in front, where that has, rather than over the calculator.
    if (tabbed.size() > 1)
        if (const BenchDocking all = dockedIn(frontGroup, true); hasRoom(all)) return all;
    // None has: the narrowest.
    return *std::min_element(tabbed.cbegin(), tabbed.cend(), [](const BenchDocking& a, const BenchDocking& b) {
        return a.least.width() < b.least.width();
    });
}

int GivenWidth(const DeskPlan& plan, int which)
{
    // Over the main window, at the screen's edge, is no room.
    return plan.layout == DeskLayout::NoRoom ? 0 : plan.companions[which].width();
}

}  // namespace phasorix
