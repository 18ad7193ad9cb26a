#pragma once

// A write of the device's flash that a stop must not cut: one part of a
// firmware update from its first erase to the commands that complete it, the
// boot logo, the custom-name table. Cut short, it leaves the device with half
// a program or an erased region.
//
// A stop (the abort request of link/link_shared.h) ends any other step of a
// job at once. Asked while such a write runs, it waits for the write's end
// and takes effect then, so that the job ends by its own stopped path with no
// further part begun; asked before, it keeps the write from beginning, so
// that nothing is erased.
//
//   TFlashWriteSection write(link, N_("MCU"));   // worker thread
//   if (!write.begun())
//       return leftByStop();                     // nothing erased
//   ... erase, write, mark, restart ...
//   write.end();                                 // a stop asked meanwhile ends the job's waits from here
//   ... count down ...
//
//   if (const char *part = StopJobAfterFlashWrite(shared))   // user-interface thread
//       tell(part);                              // the job stops once that part is written

class TCommunication;
struct TLinkShared;

class TFlashWriteSection
{
public:
    // Begins writing the flash of part (a message id, translated where it
    // is shown) unless the job was asked to stop.
    TFlashWriteSection(TCommunication &link, const char *part);
    ~TFlashWriteSection() { end(); }
    TFlashWriteSection(const TFlashWriteSection &) = delete;
    TFlashWriteSection &operator=(const TFlashWriteSection &) = delete;

    // False when a stop came first: nothing of it may be written.
    bool begun() const { return m_begun; }

    // A stop was asked while it runs: it is let end, and nothing further may
    // be begun within it.
    bool stopAsked() const;

    // Goes on with another part under the same completing steps (the LCD
    // and its font, which share one mode bit and one trigger). False, and
    // the write stays with its part, when a stop was asked.
    bool moveTo(const char *part);

    // The write is over; a stop asked meanwhile takes effect now. Once only.
    void end();

private:
    TLinkShared &m_shared;
    bool m_begun = false;
};

// Asks the running job to stop (from the user-interface thread). While a
// write runs the stop waits for its end, and the part being written is
// returned; otherwise it takes effect at once, and the result is null.
const char *StopJobAfterFlashWrite(TLinkShared &shared);

// The part whose flash is being written, null while none is.
const char *FlashWritePart(const TLinkShared &shared);
