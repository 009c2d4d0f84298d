#pragma once

#include "Views/Kit/Theme/ColorSource.h"

#include <QPushButton>

#include <optional>

namespace zn {

// A button drawn as its text alone, the platform's "link" style: no face and no border, a pointing hand
// under the pointer, dimmed while held. Its colour is the scheme accent unless a caller gives one. Layouts
// place its text; its focus ring goes round the text, beyond that place (KitStyle::setOverflow), so that it
// leaves the letters whole and moves nothing. It never becomes a dialog's default button.
class LinkButton : public QPushButton {
    Q_OBJECT

public:
    LinkButton(const QString& text, const QFont& font, QWidget* parent = nullptr);

    void setColor(ColorSource color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QRectF textRect() const;

    std::optional<ColorSource> color_;
};

} // namespace zn
