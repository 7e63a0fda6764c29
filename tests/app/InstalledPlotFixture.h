#pragma once
// A fixture with the pages' 3-D plot installed as the program installs it
// at its start (InstallPlot false leaves it out).

#include "plot3d/COpenGLSurfacePlot.h"
#include "tests/app/RecordedHourFixture.h"

template <class Base>
class WithInstalledPlot : public Base {
protected:
    virtual bool InstallPlot() const { return true; }
    void SetUp() override
    {
        m_previousPlot = SetSurfacePlotFactory({});
        if (InstallPlot())
            InstallOpenGLSurfacePlot();
        Base::SetUp();
    }
    void TearDown() override
    {
        Base::TearDown();
        SetSurfacePlotFactory(m_previousPlot);
    }

private:
    SurfacePlotFactory m_previousPlot;
};

// The recorded hour, opened in the real main frame.
using InstalledPlotHourTest = WithInstalledPlot<RecordedHourTest>;
