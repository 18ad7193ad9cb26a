// The layout page's image geometry: the limits of the sixteen edits, the
// clamp of a shown set, and the commits of a typed value.

#include "ui/layout/layout_page.h"

#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/slot_guard.h"
#include "ui/common/spin_edit.h"
#include "ui/common/spin_rules.h"

namespace {

// Gives the column order W, H, X, Y of each row of geometryEdits.
constexpr std::size_t fieldIndex(GeometryField field)
{
    switch (field) {
    case GeometryField::W: return 0;
    case GeometryField::H: return 1;
    case GeometryField::X: return 2;
    case GeometryField::Y: return 3;
    }
    return 0;
}

// The other edit of a commit's axis: the position of a size, the size of a
// position.
constexpr GeometryField partnerOf(GeometryField field)
{
    switch (field) {
    case GeometryField::W: return GeometryField::X;
    case GeometryField::H: return GeometryField::Y;
    case GeometryField::X: return GeometryField::W;
    case GeometryField::Y: return GeometryField::H;
    }
    return GeometryField::W;
}

// Zero-based image to mask bit: image 0 gives 0x01 and image 3 gives 0x08.
constexpr Word imageBit(int image)
{
    return static_cast<Word>(1u << image);
}

// Bits 0 to 3, which are the four images.
constexpr Word AllImages = 0x0F;

// Reads the edit's current Min and Max through the spin bound conversions.
EditLimits limitsOf(const SpinEdit *edit)
{
    return {spinLowerBound(edit->Min()), spinUpperBound(edit->Max())};
}

} // namespace

// Returns nullptr for an image outside 0 to MaxImageWindows-1.
SpinEdit *LayoutPage::geometryEdit(int image, GeometryField field) const
{
    if (image < 0 || image >= MaxImageWindows)
        return nullptr;
    return geometryEdits[std::size_t(image)][fieldIndex(field)];
}

// A snapshot of all images' limits as the edits hold them now. The checks and commits measure
// typed values against it.
WindowLimitsTable LayoutPage::readLimits() const
{
    WindowLimitsTable table{};
    for (int k = 0; k < MaxImageWindows; ++k) {
        WindowEditLimits &l = table[std::size_t(k)];
        l.W = limitsOf(geometryEdit(k, GeometryField::W));
        l.H = limitsOf(geometryEdit(k, GeometryField::H));
        l.X = limitsOf(geometryEdit(k, GeometryField::X));
        l.Y = limitsOf(geometryEdit(k, GeometryField::Y));
    }
    return table;
}

void LayoutPage::connectGeometryEdits(int image)
{
    for (GeometryField field :
         {GeometryField::W, GeometryField::H, GeometryField::X, GeometryField::Y}) {
        SpinEdit *edit = geometryEdit(image, field);
        // OnExit and OnKeyDown with Enter commit; the change handler does
        // nothing, so a typed value is taken only when the operator is done.
        connect(edit, &SpinEdit::exited, this,
                [this, image, field] { Save_WinGeometry(image, field); });
        connect(edit, &SpinEdit::keyDown, this,
                [this, image, field](int key, Qt::KeyboardModifiers) {
                    // Keys other than Enter are ignored.
                    if (SpinEdit::isEnterKey(key))
                        Save_WinGeometry(image, field);
                });
    }
}

// attach=false blocks the signals of all four edits of every image whose bit is set in mask. For
// example, mask 0x05 covers images 0 and 2. blockSignals is a flag, not a count, so each detach is
// paired with one attach around the write.
void LayoutPage::Set_WindowOnChange(bool attach, Word mask)
{
    for (int k = 0; k < MaxImageWindows; ++k) {
        if ((mask & imageBit(k)) == 0)
            continue;
        for (SpinEdit *edit : geometryEdits[std::size_t(k)])
            edit->blockSignals(!attach);
    }
}

// The loop covers the first images entries, capped at MaxImageWindows, and each maximum is written
// quietly.
void LayoutPage::writeLimits(int images, const WindowLimitsTable &limits)
{
    // Only the maxima follow the screen; the minima are the model's.
    for (int k = 0; k < images && k < MaxImageWindows; ++k) {
        const WindowEditLimits &l = limits[std::size_t(k)];
        for (auto [field, max] : {std::pair{GeometryField::W, l.W.max}, {GeometryField::H, l.H.max},
                                  {GeometryField::X, l.X.max}, {GeometryField::Y, l.Y.max}}) {
            SpinEdit *edit = geometryEdit(k, field);
            // max is copied by name: clang 14 cannot capture a structured binding.
            writeQuietly(edit, [&, max = max] { edit->setMax(double(max)); });
        }
    }
}

// The LED maxima are stored back every time. The edits' limits are rewritten only when the follow
// rule asks for it, with all images detached.
void LayoutPage::Init_WindowRange(const TKSM_para &para)
{
    LedLimits &led = m_shell.state().led;
    const WindowRangeFollow follow =
        windowRangeFollow(para, m_shell.session().CurrentModelRange, led.m_LED_W_Max, led.m_LED_H_Max);
    led.m_LED_W_Max = follow.ledMaxW;
    led.m_LED_H_Max = follow.ledMaxH;
    if (!follow.rewrite)
        return;
    Set_WindowOnChange(false, AllImages);
    writeLimits(follow.images, follow.limits);
    Set_WindowOnChange(true, AllImages);
}

// This always rewrites the limits. The cut area in the shell state and the shell's cut and crop
// maxima are updated inside the same detached span.
void LayoutPage::Init_WindowOutRange(const TKSM_para &para, quint32 outW, quint32 outH)
{
    const WindowOutRange out = windowOutRange(para, m_shell.session().CurrentModelRange, outW, outH);
    Set_WindowOnChange(false, AllImages);
    writeLimits(out.images, out.limits);
    m_shell.state().cut.area = {out.cutWMax, out.cutHMax};
    m_shell.Set_CutMaxima(out.cutWMax, out.cutHMax, out.cropXMax, out.cropYMax);
    Set_WindowOnChange(true, AllImages);
}

// The loop is bounded by writes.images, MaxImageWindows and the set's window count. An image with
// nothing to write is skipped without touching its signals.
void LayoutPage::writeGeometryEdits(const TKSM_para &para, const CheckWindowsResult &writes)
{
    for (int k = 0; k < writes.images && k < MaxImageWindows && k < para.Window_ParaCount(); ++k) {
        const WindowEditWrites &w = writes.writes[std::size_t(k)];
        if (!w.any())
            continue;
        const TKSM_para_Window &window = para.GetWindow_Paras(k);
        Set_WindowOnChange(false, imageBit(k));
        // X, Y, W, H in this order: a value written after its partner's
        // limit moved stays where the clamp put it.
        if (w.X)
            setValueQuietly(geometryEdit(k, GeometryField::X), std::int64_t(window.Win_X));
        if (w.Y)
            setValueQuietly(geometryEdit(k, GeometryField::Y), std::int64_t(window.Win_Y));
        if (w.W)
            setValueQuietly(geometryEdit(k, GeometryField::W), std::int64_t(window.Win_W));
        if (w.H)
            setValueQuietly(geometryEdit(k, GeometryField::H), std::int64_t(window.Win_H));
        Set_WindowOnChange(true, imageBit(k));
    }
}

// checkWindowParas may change para. changed is OR-ed so that an earlier true is kept, and the
// return value is the check's validity.
bool LayoutPage::Check_WindowParas(TKSM_para &para, const TKSM_para &previous, bool compare,
                                   bool &changed)
{
    const LedLimits &led = m_shell.state().led;
    const CheckWindowsResult result = checkWindowParas(para, previous, compare, readLimits(),
                                                       m_shell.session().CurrentModelRange, led.m_LED_W_Max,
                                                       led.m_LED_H_Max);
    writeGeometryEdits(para, result);
    changed = changed || result.changed;
    return result.valid;
}

// Runs under runGuarded labelled "Save_Win" and does nothing when there is no device, edit or
// partner. The typed and partner values, the current limits and the LED maxima go to
// commitWindowGeometry, which edits the device's file set and the shell's changed state.
void LayoutPage::Save_WinGeometry(int image, GeometryField field)
{
    runGuarded("Save_Win", [&] {
        TKSM_Data *device = CurrentDevice(m_shell.session());
        SpinEdit *edit = geometryEdit(image, field);
        SpinEdit *partner = geometryEdit(image, partnerOf(field));
        if (!device || !edit || !partner)
            return;
        ShellState &state = m_shell.state();
        GeometryCommitInput in;
        in.image = image;
        in.field = field;
        in.value = edit->Value();
        in.partner = partner->Value();
        in.limits = readLimits();
        in.ledMaxW = state.led.m_LED_W_Max;
        in.ledMaxH = state.led.m_LED_H_Max;
        TKSM_para &edited = device->KSM_FilePara;
        const GeometryCommitResult r =
            commitWindowGeometry(edited, m_shell.session().CurrentModelRange, in, state.m_Win_Changed);
        // When the commit did not run, nothing is written back.
        if (!r.run)
            return;
        state.led.m_LED_W_Max = r.follow.ledMaxW;
        state.led.m_LED_H_Max = r.follow.ledMaxH;
        // The limits are rewritten before the values, so the values are written against the new
        // maxima.
        if (r.follow.rewrite) {
            Set_WindowOnChange(false, AllImages);
            writeLimits(r.follow.images, r.follow.limits);
            Set_WindowOnChange(true, AllImages);
        }
        // Only the committed image is detached while its edit and partner take the values the
        // commit settled on.
        Set_WindowOnChange(false, imageBit(image));
        setValueQuietly(edit, r.value);
        setValueQuietly(partner, r.partner);
        Set_WindowOnChange(true, imageBit(image));
        // The canvas is redrawn only when the commit stored a value.
        if (r.stored)
            m_shell.Draw_WindowArea(edited, Word(image));
    });
}
