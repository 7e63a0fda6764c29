#pragma once
// The recorded hour's fixture with the pages' 3-D plot installed as the
// program installs it at its start (InstallPlot false leaves it out).

#include "plot3d/COpenGLSurfacePlot.h"
#include "tests/app/RecordedHourFixture.h"

class InstalledPlotHourTest : public RecordedHourTest {
protected:
    virtual bool InstallPlot() const { return true; }
    void SetUp() override
    {
        m_previousPlot = SetSurfacePlotFactory({});
        if (InstallPlot())
            InstallOpenGLSurfacePlot();
        RecordedHourTest::SetUp();
    }
    void TearDown() override
    {
        RecordedHourTest::TearDown();
        SetSurfacePlotFactory(m_previousPlot);
    }

private:
    SurfacePlotFactory m_previousPlot;
};
