// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/layout.h"

namespace platform {

void Layout::window(Form& form, const std::string& caption, int width, int height) {
    form.setCaption(caption);
    form.setWidth(width);
    form.setHeight(height);
}

void Layout::inputs(std::initializer_list<Control*> boxes) {
    for (Control* box : boxes) {
        box->setBackColor(kInputColor);
    }
}

// Each list is applied in turn, so a box listed twice under different entry kinds keeps the later
// one (refusedNumbers over optionalNumbers over texts), and a box in two domain lists keeps the
// last (anyValue over zeroOrAbove over aboveZero).
void Layout::entries(const Entries& entries) {
    for (TextBox* box : entries.texts) {
        box->setEntry(TextBox::Entry::Text);
    }
    for (TextBox* box : entries.optionalNumbers) {
        box->setEntry(TextBox::Entry::OptionalNumber);
    }
    for (TextBox* box : entries.refusedNumbers) {
        box->setEntry(TextBox::Entry::RefusedNumber);
    }
    for (TextBox* box : entries.numbers) {
        box->setReadAsNumber();
    }
    for (ComboBox* box : entries.numberLists) {
        box->setEntry(ComboBox::Entry::Number);
    }
    for (ComboBox* box : entries.textLists) {
        box->setEntry(ComboBox::Entry::Text);
    }
    // Pairing each domain list with its Domain by pointer lets one inner loop serve all three
    // lists without copying them.
    for (const auto& [boxes, domain] :
         {std::pair{&entries.aboveZero, Domain::AboveZero},
          std::pair{&entries.zeroOrAbove, Domain::ZeroOrAbove}, std::pair{&entries.anyValue, Domain::Any}}) {
        for (Control* box : *boxes) {
            // The cast chooses the matching setter; a control that is neither a TextBox nor a
            // ComboBox gets no domain and is passed over.
            if (auto* text = dynamic_cast<TextBox*>(box)) {
                text->setDomain(domain);
            } else if (auto* list = dynamic_cast<ComboBox*>(box)) {
                list->setDomain(domain);
            }
        }
    }
}

void Layout::headings(ListView& list, std::span<const Heading> heads) {
    // Clearing first makes each call replace the headings instead of appending to them.
    list.ColumnHeaders.Clear();
    for (const Heading& h : heads) {
        list.ColumnHeaders.Add(h.text, h.width);
    }
}

// The label is held by a unique_ptr in captions_, so the returned reference stays valid when later
// captions grow the vector; the layout, not the window, owns it.
Label& Layout::caption(Container& parent, const std::string& text, int left, int top, int width, int height) {
    captions_.push_back(std::make_unique<Label>());
    Label& label = *captions_.back();
    label.place(parent, left, top, width, height);
    label.setCaption(text);
    return label;
}

int Layout::column(Container& parent, const Column& shape, int top, std::initializer_list<Row> rows) {
    return column(parent, shape, top, std::vector<Row>(rows));
}

// With the default Column and top 600, a row's caption goes at (120, 630) sized 1500×255, its box
// at (1620, 600) sized 1200×300, and the next row starts at 945; empty rows return top unchanged.
int Layout::column(Container& parent, const Column& shape, int top, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        // A named label is placed in place of a layout-owned caption, so the window can re-caption
        // it later.
        if (r.named != nullptr) {
            r.named->place(parent, shape.left, top + shape.labelDrop, shape.labelWidth, shape.labelHeight);
            r.named->setCaption(r.caption);
        } else {
            caption(parent, r.caption, shape.left, top + shape.labelDrop, shape.labelWidth,
                    shape.labelHeight);
        }
        // A caption-only row still advances by pitch.
        if (r.box != nullptr) {
            r.box->place(parent, shape.left + shape.labelWidth, top, shape.boxWidth, shape.boxHeight);
            r.box->setRowCaption(r.caption);
        }
        top += shape.pitch;
    }
    return top;
}

// Uses the same geometry as one row of column, but neither advances nor returns top.
void Layout::row(Container& parent, const Column& shape, int top, Label& named, const std::string& text,
                 Control& box) {
    named.place(parent, shape.left, top + shape.labelDrop, shape.labelWidth, shape.labelHeight);
    named.setCaption(text);
    box.place(parent, shape.left + shape.labelWidth, top, shape.boxWidth, shape.boxHeight);
    box.setRowCaption(text);
}

void Layout::frame(Frame& frame, Container& parent, const std::string& text, int left, int top, int width,
                   int height) {
    frame.place(parent, left, top, width, height);
    frame.setCaption(text);
}

Frame& Layout::group(Container& parent, const std::string& text, int left, int top, int width, int height) {
    groups_.push_back(std::make_unique<Frame>());
    frame(*groups_.back(), parent, text, left, top, width, height);
    return *groups_.back();
}

namespace {
/// Buttons from (`left`, `top`), each beside (`across`) or below the one before, `gap` apart; a button
/// of its own width keeps it.
void placeButtons(Container& parent, int left, int top, int width, int height, int gap, bool across,
                  std::initializer_list<Layout::Button> buttons) {
    for (const Layout::Button& b : buttons) {
        // With left 120, width 1000, gap 100 and own widths 0, 1500, 0 across, the lefts are 120,
        // 1220 and 2820.
        const int own = b.width != 0 ? b.width : width;
        b.button->place(parent, left, top, own, height);
        b.button->setCaption(b.caption);
        if (across) {
            left += own + gap;
        } else {
            top += height + gap;
        }
    }
}
} // namespace

void Layout::buttons(Container& parent, int left, int top, int width, int height, int gap,
                     std::initializer_list<Button> buttons) {
    placeButtons(parent, left, top, width, height, gap, true, buttons);
}

void Layout::buttonColumn(Container& parent, int left, int top, int width, int height, int gap,
                          std::initializer_list<Button> buttons) {
    placeButtons(parent, left, top, width, height, gap, false, buttons);
}

void Layout::buttonInBox(Container& parent, Control& box, CommandButton& button, const std::string& caption,
                         int width) {
    // The right edge must be read before setWidth shrinks the box. For box Left 1620, Width 1200
    // and width 400, the box narrows to 780 (ending at 2400) and the button spans 2420 to 2820,
    // leaving 20 twips between them.
    const int right = box.Left() + box.Width();
    box.setWidth(box.Width() - width - 20);
    button.place(parent, right - width, box.Top(), width, box.Height());
    button.setCaption(caption);
}

} // namespace platform
