#pragma once

#include "output/TOutputHost.h"

class TMainForm;

// The main window as the output commands see it.
class MainFormOutputHost : public TOutputHost {
public:
    explicit MainFormOutputHost(TMainForm &Form) : form_(Form) {}
    TdxOcChart &OutputChart() override;
    QPalette OutputPalette() const override;
    QString OutputFolder() const override;
    QString OutputChartName() const override;
    void SetStatusText(const QString &Text) override;
    void RefreshChart() override;

private:
    TMainForm &form_;
};

// Connects the picture commands (export to BMP and JPEG from the Export button's menu and the
// File menu, the chart menu's copies to the clipboard) and enables their actions.
void ConnectPictureCommands(TMainForm &Form);
