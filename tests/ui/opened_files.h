// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QUrl>
#include <string>
#include <vector>

namespace sorvane::ui {

// Takes the files the window asks the desktop to open, instead of opening them.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles();
    ~OpenedFiles() override;

    std::vector<std::string> paths;

public Q_SLOTS:
    void Open(const QUrl& url);
};

} // namespace sorvane::ui
