// The three tools as the window tests reach them: through the application's
// registry and its workbench, by their rows' names, never through pointers
// of their own.
#pragma once

#include <QDockWidget>
#include <QString>

#include "DiagramWindow.h"
#include "HelpWindow.h"
#include "QuantitiesWindow.h"
#include "RecordWindow.h"
#include "ToolBench.h"
#include "Workbench.h"

namespace phasorix::test {

// Each tool's widget, null until it was first opened.
inline THelpWindow* HelpWindow()
{
    return qobject_cast<THelpWindow*>(ToolWidget(QStringLiteral("guide")));
}
inline TDiagramWindow* DiagramWindow()
{
    return qobject_cast<TDiagramWindow*>(ToolWidget(QStringLiteral("diagram")));
}
inline TRecordWindow* RecordWindow()
{
    return qobject_cast<TRecordWindow*>(ToolWidget(QStringLiteral("record")));
}

inline TQuantitiesWindow* QuantitiesWindow()
{
    return qobject_cast<TQuantitiesWindow*>(ToolWidget(QStringLiteral("quantities")));
}

// As F1, F2, F3 and F4 open them.
inline void ShowHelpWindow()
{
    OpenTool(QStringLiteral("guide"));
}
inline void ShowDiagramWindow()
{
    OpenTool(QStringLiteral("diagram"));
}
inline void ShowRecordWindow()
{
    OpenTool(QStringLiteral("record"));
}
inline void ShowQuantitiesWindow()
{
    OpenTool(QStringLiteral("quantities"));
}

// The dock a tool's widget stands in, null where none.
inline QDockWidget* DockOf(const QWidget* tool)
{
    // Straight in its dock, or in a scroll area there where the screen is low.
    for (QWidget* up = tool ? tool->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(up)) return dock;
    return nullptr;
}

// Whether a tool is open: its dock shown, in the workbench or floated out.
inline bool IsOpen(const QWidget* tool)
{
    return tool && tool->isVisible();
}

}  // namespace phasorix::test
