#include "BenchPlan.h"

#include <QMap>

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
    QList<BenchTool> tools = docked;
    tools << arriving;
    BenchDocking docking{arriving.group, true, BenchSize(tools, chrome, false), BenchSize(tools, chrome, true)};
    if (docked.isEmpty()) return docking;
    // Side by side needs the least of every group docked now and the
    // arriving tool's; where the desk cannot give the workbench that width,
    // the arriving tool shares the place of the one in front, tabbed.
    if (widthFor(docking.wanted, docking.least) >= docking.least.width()) return docking;
    tools.last().group = frontGroup;
    return BenchDocking{frontGroup, false, BenchSize(tools, chrome, false), BenchSize(tools, chrome, true)};
}

int GivenWidth(const DeskPlan& plan, int which)
{
    // Over the main window, at the screen's edge, is no room.
    return plan.layout == DeskLayout::NothingMoves ? 0 : plan.companions[which].width();
}

}  // namespace phasorix
