/*
 * Turns an InstallationReportContent into pages on a paged device. Draw first builds a flat list
 * of Blocks, each a measured height plus a closure that paints it at a given top: the heading, the
 * first three sections side by side, then each further section with its rows, lines and table. A
 * second pass splits that list into at most kReportMaxPages pages, keeps each title with the block
 * after it and counts what did not fit. A third pass paints every page of every copy with its
 * footer. Layout measures in device units from the painter's DPI, and its blocks capture it, so
 * they can only be drawn while it exists.
 */
#include "records/InstallationReportPrint.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <functional>
#include <vector>

namespace records {

namespace {

// Millimetre sizes are turned into device units by Layout::Mm; point sizes go straight to QFont
// and scale with the device.
constexpr double kMarginMm = 15.0;
constexpr double kColumnGapMm = 8.0;
constexpr double kCellPadMm = 0.8;
constexpr double kTitlePt = 15.0;
constexpr double kSectionPt = 10.0;
constexpr double kBodyPt = 8.0;
constexpr double kTablePt = 7.0;
// Grid shrinks its font in 0.5 pt steps from kTablePt and stops at this size even if the widest
// text still does not fit; Text's elision then cuts what overflows.
constexpr double kSmallestTablePt = 4.5;
constexpr double kFooterPt = 7.0;
// The most of a row's width its label may take.
constexpr double kLabelShare = 0.68;
// The k-map's cells are no wider than this, so a small map stays a small table.
constexpr double kMaxCellMm = 13.0;
// Fill for the k-map's head row and head column; kRule is the colour of every rule, drawn with a
// cosmetic pen of width 0.
const QColor kHeadShade(232, 232, 232);
const QColor kRule(150, 150, 150);

using DrawAt = std::function<void(QPainter&, double top)>;

// A piece of the report that is never split over two pages.
struct Block {
  // Device units, measured when the block is built; the paging pass adds these heights to find
  // where each block starts.
  double height = 0;
  // Called with the painter and the block's top on its page; x positions are already inside the
  // closure.
  DrawAt draw;
  bool title = false;  // kept on the page of the block after it
  bool gap = false;    // space only: left out at the top of a page
};

// Measures and builds blocks for one painter and one printable width; the closures it returns
// capture this Layout and the painter's device, so they must be drawn before the Layout goes out
// of scope.
class Layout {
 public:
  // mm_ is device units per millimetre from the vertical logical DPI, e.g. 1200 dpi gives 1200 /
  // 25.4 ≈ 47.2 units per mm.
  Layout(QPainter& painter, double width)
      : painter_(painter),
        mm_(painter.device()->logicalDpiY() / 25.4),
        width_(width),
        body_(Font(kBodyPt)),
        bold_(Font(kSectionPt, true)) {}

  double Mm(double mm) const { return mm * mm_; }
  // Every font in the report comes from here, so the family is the same throughout and only size
  // and weight vary.
  QFont Font(double points, bool bold = false) const {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
  }
  // Measured against the painter's device, not the screen, so heights match what is printed.
  double LineHeight(const QFont& font) const {
    return QFontMetricsF(font, painter_.device()).height();
  }

  // Text too wide for the box is cut with an ellipsis on the right and is always centred
  // vertically; only the horizontal alignment is chosen by the caller.
  void Text(QPainter& p, const QFont& font, const QRectF& box, const QString& text,
            Qt::Alignment align = Qt::AlignLeft) const {
    p.setFont(font);
    const QString shown =
        QFontMetricsF(font, p.device()).elidedText(text, Qt::ElideRight, box.width());
    p.drawText(box, static_cast<int>(align | Qt::AlignVCenter), shown);
  }

  // A section's title: bold, ruled below.
  Block Title(const QString& title, double width, double left = 0) const {
    // 1.5 mm under the text leaves room for the rule, drawn 0.4 mm above the block's bottom; the
    // block is flagged as a title so paging keeps it with the next block.
    const double h = LineHeight(bold_) + Mm(1.5);
    return {h,
            [this, title, width, left, h](QPainter& p, double top) {
              Text(p, bold_, QRectF(left, top, width, h - Mm(0.5)), title);
              p.setPen(QPen(kRule, 0));
              p.drawLine(QPointF(left, top + h - Mm(0.4)),
                         QPointF(left + width, top + h - Mm(0.4)));
              p.setPen(Qt::black);
            },
            true};
  }
  // The label is grey and stops 1 mm short of labelWidth so it never touches the value; the value
  // takes the remaining width.
  Block Row(const ReportRow& row, double width, double labelWidth, double left) const {
    const double h = LineHeight(body_);
    return {h, [this, row, width, labelWidth, left, h](QPainter& p, double top) {
              p.setPen(QColor(70, 70, 70));
              Text(p, body_, QRectF(left, top, labelWidth - Mm(1), h), row.label);
              p.setPen(Qt::black);
              Text(p, body_, QRectF(left + labelWidth, top, width - labelWidth, h), row.value);
            }};
  }
  Block Line(const QString& line, double width, double left = 0) const {
    const double h = LineHeight(body_);
    return {h, [this, line, width, left, h](QPainter& p, double top) {
              Text(p, body_, QRectF(left, top, width, h), line);
            }};
  }
  // The blocks of a section one after the other, as one block (for a column).
  Block Stack(const std::vector<Block>& blocks) const {
    // The combined height is the sum of the parts; the parts are copied into the closure and drawn
    // top to bottom from the given top.
    double height = 0;
    for (const Block& b : blocks) height += b.height;
    return {height, [blocks](QPainter& p, double top) {
              for (const Block& b : blocks) {
                b.draw(p, top);
                top += b.height;
              }
            }};
  }
  std::vector<Block> SectionBlocks(const ReportSection& s, double width, double left = 0) const {
    std::vector<Block> blocks{Title(s.title, width, left)};
    // The labels as wide as the widest needs, within a share of the row.
    const QFontMetricsF metrics(body_, painter_.device());
    // With no rows the label width stays 0, which only matters for sections made of lines.
    double labelWidth = 0;
    for (const ReportRow& row : s.rows)
      labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.label) + Mm(3));
    // Example: a column 85 mm wide whose widest label needs 70 mm + 3 mm is capped at 85 × 0.68 =
    // 57.8 mm, and longer labels are elided.
    labelWidth = std::min(labelWidth, width * kLabelShare);
    for (const ReportRow& row : s.rows) blocks.push_back(Row(row, width, labelWidth, left));
    for (const QString& line : s.lines) blocks.push_back(Line(line, width, left));
    return blocks;
  }
  Block Gap(double mm) const {
    // Draws nothing; the gap flag lets paging skip it when it falls at the top of a new page and
    // leave it out of the count of dropped blocks.
    return {Mm(mm), [](QPainter&, double) {}, false, true};
  }

  Block Grid(const ReportTable& table) const;
  std::vector<Block> JournalRows(const ReportTable& table) const;

 private:
  QPainter& painter_;
  double mm_;
  double width_;
  QFont body_;
  QFont bold_;
};

// The k-map: heads shaded, every cell ruled, the font made smaller until the widest text fits.
Block Layout::Grid(const ReportTable& table) const {
  // One extra column holds the row heads. Example: 12 column heads on a 180 mm width give 13
  // columns, 180 / 13 ≈ 13.8 mm, so kMaxCellMm caps each cell at 13 mm.
  const int columns = static_cast<int>(table.columnHeads.size()) + 1;
  const double cellWidth = std::min(width_ / columns, Mm(kMaxCellMm));
  double points = kTablePt;
  const auto widest = [&](const QFont& font) {
    const QFontMetricsF metrics(font, painter_.device());
    double w = 0;
    for (const QString& t : table.columnHeads) w = std::max(w, metrics.horizontalAdvance(t));
    for (const QString& t : table.rowHeads) w = std::max(w, metrics.horizontalAdvance(t));
    for (const QStringList& row : table.cells)
      for (const QString& t : row) w = std::max(w, metrics.horizontalAdvance(t));
    return w;
  };
  // The widest text must fit inside a cell less its padding on both sides: with 13 mm cells that
  // is 13 − 1.6 = 11.4 mm.
  while (points > kSmallestTablePt && widest(Font(points)) > cellWidth - 2 * Mm(kCellPadMm))
    points -= 0.5;
  const QFont font = Font(points);
  const QFont headFont = Font(points, true);
  // One head row plus one row per list in cells; the row height is the font's line plus 0.6 mm.
  const double rowHeight = LineHeight(font) + Mm(0.6);
  const int rows = static_cast<int>(table.cells.size()) + 1;
  // Captures copies of sizes, fonts and the table, so the block stays valid after the content
  // passed in is gone, though not after the Layout is.
  return {rows * rowHeight, [=, this](QPainter& p, double top) {
            const double pad = Mm(kCellPadMm);
            const auto cell = [&](int r, int c) {
              return QRectF(c * cellWidth, top + r * rowHeight, cellWidth, rowHeight);
            };
            p.setPen(QPen(kRule, 0));
            // Shading is filled before the rules are drawn so that the rules stay visible over it.
            p.fillRect(QRectF(0, top, columns * cellWidth, rowHeight), kHeadShade);
            p.fillRect(QRectF(0, top, cellWidth, rows * rowHeight), kHeadShade);
            for (int r = 0; r < rows; ++r)
              for (int c = 0; c < columns; ++c) p.drawRect(cell(r, c));
            p.setPen(Qt::black);
            // The corner text is 80 % of the table's size, as it usually labels both axes and has
            // less room.
            Text(p, Font(points * 0.8), cell(0, 0).adjusted(pad, 0, -pad, 0), table.corner,
                 Qt::AlignHCenter);
            for (int c = 1; c < columns; ++c)
              Text(p, headFont, cell(0, c).adjusted(pad, 0, -pad, 0), table.columnHeads[c - 1],
                   Qt::AlignHCenter);
            for (int r = 1; r < rows; ++r) {
              // rowHeads may be shorter than cells, or empty; a row without a head keeps an empty
              // shaded first cell.
              if (r - 1 < table.rowHeads.size())
                Text(p, headFont, cell(r, 0).adjusted(pad, 0, -pad, 0), table.rowHeads[r - 1],
                     Qt::AlignRight);
              const QStringList& values = table.cells[static_cast<std::size_t>(r - 1)];
              // A row with fewer values than heads leaves its last cells empty; extra values are
              // not drawn.
              for (int c = 1; c < columns && c - 1 < values.size(); ++c)
                Text(p, font, cell(r, c).adjusted(pad, 0, -pad, 0), values[c - 1], Qt::AlignRight);
            }
          }};
}

// The journal, a line a block: the time and the result as wide as they need, the rest shared
// between what was written and its values.
std::vector<Block> Layout::JournalRows(const ReportTable& table) const {
  const QFont font = Font(kTablePt);
  const QFontMetricsF metrics(font, painter_.device());
  const double gap = Mm(2);
  // Only the time (0) and result (1) columns are sized to their widest text plus 0.5 mm; 1 and 2
  // stay 0 and are taken from what is left.
  std::array<double, 4> fixed{};
  for (const QStringList& row : table.cells)
    for (const int c : {0, 3})
      if (c < row.size())
        fixed[static_cast<std::size_t>(c)] = std::max(fixed[static_cast<std::size_t>(c)],
                                                      metrics.horizontalAdvance(row[c]) + Mm(0.5));
  // Caps the result column at a fifth of the width, so one long result cannot squeeze the other
  // columns.
  fixed[3] = std::min(fixed[3], width_ * 0.2);
  // Example: width 180 mm, time 12 mm, result 10 mm, gaps 2 mm: rest = 180 − 12 − 10 − 6 = 152,
  // widths 12, 83.6, 38 and 10 + 30.4 = 40.4, which with the gaps add up to 180.
  const double rest = std::max(0.0, width_ - fixed[0] - fixed[3] - 3 * gap);
  const std::array<double, 4> widths{fixed[0], rest * 0.55, rest * 0.25, fixed[3] + rest * 0.2};
  const double h = LineHeight(font);
  std::vector<Block> blocks;
  for (const QStringList& row : table.cells) {
    // Each journal line is its own block, so a long journal breaks between lines and the lines
    // past the last page are what gets counted as dropped.
    blocks.push_back({h, [=, this](QPainter& p, double top) {
                        double left = 0;
                        for (std::size_t c = 0; c < widths.size(); ++c) {
                          if (static_cast<int>(c) < row.size())
                            Text(p, font, QRectF(left, top, widths[c], h),
                                 row[static_cast<int>(c)]);
                          left += widths[c] + gap;
                        }
                      }});
  }
  return blocks;
}

// Returns the number of pages in one copy, or 0 if painting could not start, a new page was
// refused or the painter failed to end.
int Draw(const InstallationReportContent& content, QPagedPaintDevice& device, int copies) {
  // Margins must be set before begin(), as the painter's viewport at begin() decides the printable
  // area used below.
  device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                        QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  const QRectF area(QPointF(0, 0), QSizeF(painter.viewport().size()));
  const Layout layout(painter, area.width());
  const double width = area.width();
  const double columnGap = layout.Mm(kColumnGapMm);
  const double column = (width - columnGap) / 2;
  const QFont footerFont = layout.Font(kFooterPt);
  const double footerHeight = layout.LineHeight(footerFont) + layout.Mm(2);
  // The lowest y blocks may reach: the footer's height plus a further 2 mm stay clear above the
  // bottom of the area.
  const double bottom = area.height() - footerHeight - layout.Mm(2);

  std::vector<Block> blocks;
  const double headHeight = layout.LineHeight(layout.Font(kTitlePt, true)) + layout.Mm(2);
  // Captures by reference; the heading is drawn inside Draw, while content and layout still exist.
  blocks.push_back({headHeight, [&](QPainter& p, double top) {
                      layout.Text(p, layout.Font(kTitlePt, true),
                                  QRectF(0, top, width * 0.65, headHeight), content.title);
                      layout.Text(p, layout.Font(kBodyPt),
                                  QRectF(width * 0.65, top, width * 0.35, headHeight),
                                  content.printedOn, Qt::AlignRight);
                      p.drawLine(QPointF(0, top + headHeight), QPointF(width, top + headHeight));
                    }});
  blocks.push_back(layout.Gap(3));

  // The first two sections side by side, the third below the second: the short facts of the
  // vehicle and the unit fill the top of the page.
  const std::vector<ReportSection>& sections = content.sections;
  std::size_t next = 0;
  // With fewer than three sections none is paired and all are drawn full width by the loop below.
  if (sections.size() >= 3) {
    std::vector<Block> right = layout.SectionBlocks(sections[1], column, column + columnGap);
    right.push_back(layout.Gap(3));
    for (Block& b : layout.SectionBlocks(sections[2], column, column + columnGap))
      right.push_back(std::move(b));
    const Block left = layout.Stack(layout.SectionBlocks(sections[0], column));
    const Block rightColumn = layout.Stack(right);
    blocks.push_back(
        {std::max(left.height, rightColumn.height), [left, rightColumn](QPainter& p, double top) {
           left.draw(p, top);
           rightColumn.draw(p, top);
         }});
    next = 3;
  }
  for (; next < sections.size(); ++next) {
    const ReportSection& s = sections[next];
    blocks.push_back(layout.Gap(4));
    for (Block& b : layout.SectionBlocks(s, width)) blocks.push_back(std::move(b));
    if (!s.table) continue;
    // A table with no column heads is the journal and is laid out line by line; any other table is
    // the k-map grid.
    if (s.table->columnHeads.isEmpty()) {
      for (Block& b : layout.JournalRows(*s.table)) blocks.push_back(std::move(b));
    } else {
      blocks.push_back(layout.Gap(1));
      blocks.push_back(layout.Grid(*s.table));
    }
  }

  // Pages: a title stays with what follows it; on the last page a line is kept for the count of
  // what did not fit.
  const double noteHeight = layout.LineHeight(layout.Font(kBodyPt));
  // Each page holds the blocks it draws with the top of each; pointers into blocks stay valid
  // because blocks is not changed after this point.
  std::vector<std::vector<std::pair<const Block*, double>>> pages(1);
  double y = 0;
  int dropped = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    // A title needs its own height plus the next block's, so it moves to a new page instead of
    // being left alone at the bottom.
    const double needed = b.height + (b.title && i + 1 < blocks.size() ? blocks[i + 1].height : 0);
    const bool lastPage = static_cast<int>(pages.size()) == kReportMaxPages;
    // On page kReportMaxPages one body line is reserved for the note about what did not fit.
    // Example: with bottom at 250 mm, y at 240 mm and a 15 mm block, 255 > 250 starts a new page.
    const double limit = lastPage ? bottom - noteHeight : bottom;
    // y > 0 lets a block taller than a whole page still be placed at the top of an empty page
    // rather than loop forever.
    if (y + needed > limit && y > 0) {
      if (lastPage) {
        // Counts the remaining blocks that are neither titles nor gaps, from the one that did not
        // fit to the end; the loop then stops.
        dropped = static_cast<int>(
            std::count_if(blocks.begin() + static_cast<std::ptrdiff_t>(i), blocks.end(),
                          [](const Block& d) { return !d.title && !d.gap; }));
        break;
      }
      pages.emplace_back();
      y = 0;
      // A gap that would open a new page is dropped, so pages never start with blank space.
      if (b.gap) continue;
    }
    pages.back().push_back({&b, y});
    y += b.height;
  }

  const int pageCount = static_cast<int>(pages.size());
  // Copies are made here page by page, each copy a full run of all pages with the same numbering.
  for (int copy = 0; copy < copies; ++copy) {
    for (int page = 0; page < pageCount; ++page) {
      // A new page is started before every page except the first page of the first copy; a refusal
      // ends printing with 0.
      if ((copy > 0 || page > 0) && !device.newPage()) return 0;
      for (const auto& [block, top] : pages[static_cast<std::size_t>(page)])
        block->draw(painter, top);
      if (dropped > 0 && page == pageCount - 1) {
        // The note goes right under the last block placed, or at the top if that page is empty.
        const double top = pages.back().empty()
                               ? 0
                               : pages.back().back().second + pages.back().back().first->height;
        layout.Text(painter, layout.Font(kBodyPt), QRectF(0, top, width, noteHeight),
                    content.moreLinesFormat.arg(dropped));
      }
      // The footer sits in the strip kept free by bottom: a rule 1 mm below its top, then the
      // title on the left and the page count on the right in the same box.
      painter.setPen(QPen(kRule, 0));
      const double footerTop = area.height() - footerHeight;
      painter.drawLine(QPointF(0, footerTop + layout.Mm(1)),
                       QPointF(width, footerTop + layout.Mm(1)));
      painter.setPen(Qt::black);
      const QRectF footer(0, footerTop + layout.Mm(1.5), width, footerHeight - layout.Mm(1.5));
      layout.Text(painter, footerFont, footer, content.title);
      layout.Text(painter, footerFont, footer, content.pageFormat.arg(page + 1).arg(pageCount),
                  Qt::AlignRight);
    }
  }
  // Ending the painter can still fail on the device, in which case no pages count as drawn.
  return painter.end() ? pageCount : 0;
}

}  // namespace

// One copy; the return is the page count of that copy.
int DrawInstallationReport(const InstallationReportContent& content, QPagedPaintDevice& device) {
  return Draw(content, device, 1);
}

bool PrintInstallationReport(const InstallationReportContent& content, QPrinter& printer) {
  // Copies are taken from the printer and redrawn by Draw, while the printer is told one copy so
  // it does not repeat them itself; a count below 1 still prints once.
  const int copies = std::max(1, printer.copyCount());
  printer.setCopyCount(1);
  return Draw(content, printer, copies) > 0;
}

}  // namespace records
