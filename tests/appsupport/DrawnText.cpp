/*
 * Captures the text a widget draws, with the font of each run. It renders the widget into an
 * off-screen paint device whose engine throws away every drawing call except text items, which it
 * keeps in order. The device reports the widget's size, 96 DPI, 32-bit depth and a pixel ratio of
 * 1, so the layout does not depend on the display the test runs on.
 */
#include "appsupport/DrawnText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

namespace zn::test {

namespace {

// A paint engine that draws nothing and keeps the text it is given.
class TextRecordingEngine : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    // One entry is kept per text item the painter hands over, so a single label may arrive as
    // several runs.
    void drawTextItem(const QPointF&, const QTextItem& item) override { drawn.push_back({item.text(), item.font()}); }
    Type type() const override { return User; }

    std::vector<DrawnText> drawn;
};

class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(QSize size) : size_(size) {}

    // The engine is mutable because paintEngine() is const but has to hand out a writable engine.
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

    mutable TextRecordingEngine engine;

private:
    QSize size_;
};

} // namespace

std::vector<DrawnText> drawnText(QWidget& widget) {
    TextRecordingDevice device(widget.size());
    widget.render(&device);
    // The result is returned by copy from the device, which is destroyed on return.
    return device.engine.drawn;
}

} // namespace zn::test
