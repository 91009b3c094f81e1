#pragma once

#include <memory>

#include <QDir>

#include <gtest/gtest.h>

#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

// The main window as the tests drive it: every prompt scripted, and the settings, the ini, the
// chart folder and the current folder in a fresh temporary folder for the length of a test.
struct MainFormFixture : ::testing::Test {
    TempXdgFolders Xdg;
    QString OldCurrent = QDir::currentPath();
    ScriptedPrompts Script;
    PromptsScope Use{Script};
    std::unique_ptr<TMainForm> Form;

    void SetUp() override {
        QDir::setCurrent(Xdg.Root());
        Form = std::make_unique<TMainForm>(QStringList{});
    }
    void TearDown() override {
        Form.reset();
        QDir::setCurrent(OldCurrent);
    }
    TdxRankloom &Tree() { return *Form->Tree; }
};
