// A page's drawing kept as the painter's own commands in memory and played
// back onto any painter. It records what a QPicture records and plays it the
// way a QPicture plays, so a page looks the same either way, but nothing is
// serialised on the way in, parsed on the way out or checksummed when played:
// a page of a large grid is written to a PDF file at the pace of the PDF
// writer itself. Onto a PDF writer, rectangles and lines drawn in one call
// are played in one call, which it writes as one path.
//
// The recording device is a QPicture to every painter that draws on it (its
// kind, resolution and size), with a paint engine of our own.
#pragma once
#include <QPicture>
#include <memory>
#include <vector>

class QPainter;

namespace Printing {

class PageDrawing {
public:
    struct Command;
    PageDrawing();
    ~PageDrawing();
    PageDrawing(PageDrawing &&) noexcept;
    PageDrawing &operator=(PageDrawing &&) noexcept;

    // Draws the commands in the painter's coordinates from its present state.
    void play(QPainter &painter) const;
    bool isEmpty() const { return mCommands.empty(); }

private:
    friend class PageRecorder;
    friend class DrawingEngine;
    std::vector<Command> mCommands;
};

// The paint device a page is drawn on: begin a painter on it, draw, end the
// painter, then take the drawing.
class PageRecorder : public QPicture {
public:
    PageRecorder();
    ~PageRecorder() override;
    QPaintEngine *paintEngine() const override;
    // What was drawn since the last take; the recorder starts empty again.
    std::shared_ptr<const PageDrawing> take();

private:
    std::unique_ptr<class DrawingEngine> mEngine;
};

} // namespace Printing
