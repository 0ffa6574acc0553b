// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the screen tests headless: Qt's offscreen platform, one QApplication for all tests.
#include <gtest/gtest.h>
#include <QApplication>

#include "app/shell/QtStartup.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    strativa::FinishQtStartup();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
