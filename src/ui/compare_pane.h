// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <string>

class QLabel;

namespace sorvane::ui {

// Beside Convert's list: the selected row's image before and after, drawn small, each with
// its dimensions and size as the row gives them.
class ComparePane : public QWidget {
public:
    explicit ComparePane(QWidget* parent = nullptr);

    // The side of the square each image is drawn into.
    static constexpr int kSide = 240;

    // The captions under the two images, such as "640x480, 245.3 KB".
    void ShowSizes(const QString& before, const QString& after);
    // The two images as encoded files; a problem stands in their place when they are empty.
    void ShowImages(const std::string& before, const std::string& after,
                    const std::string& problem);
    // While the images are drawn, the old ones do not stay to mislead.
    void ShowDrawing();
    void Clear();

    QLabel* BeforeImage() const { return beforeImage_; }
    QLabel* AfterImage() const { return afterImage_; }
    QLabel* BeforeSize() const { return beforeSize_; }
    QLabel* AfterSize() const { return afterSize_; }

private:
    QLabel* beforeImage_ = nullptr;
    QLabel* afterImage_ = nullptr;
    QLabel* beforeSize_ = nullptr;
    QLabel* afterSize_ = nullptr;
};

} // namespace sorvane::ui
