#pragma once
// What the logger transfers of both models do with a recorded session once
// its words are in the transfer buffer: decode them into the session's
// first five signal containers, end the session, and give the containers
// and the riders the bike's calibration and crank length.
//
// A record is two words, each holding one byte as the bike sent it: word
// 0 = force bits 9..2; word 1: bits 7..6 = force bits 1..0, bit 5 = left
// pedal switch, bit 4 = right pedal switch, bits 3..0 = marker nibble.

#include "platform/base/COleDateTime.h"
#include "session/CMOPFL.h"

class CMOPFL_SignalContainer;

// The first five containers of a transfer, by position in the component
// keys: time, force, left and right pedal count, marker.
enum : int { TransferContainerCount = 5 };

// Decodes the whole records of the buffer into the containers, each record
// written nRepeat times (the base samples it stands for); every container
// is sized to that many samples. Time counts the samples written (low 16
// bits); force is never below the offset; a pedal count rises on each 0 -> 1
// change of its switch; a marker nibble 0xF starts a sequence of three
// records whose next two nibbles make the code, held until the next
// marker, unless the sequence would run past the buffer. Answers the number
// of samples written to each container.
int DecodeTransferRecords(const short* pWords, int nWords, int nRepeat, int nForceOffset,
                          CMOPFL_SignalContainer* const (&containers)[TransferContainerCount]);

// The last session of every person's sessions list: the end date and end
// flag, and the end sample of its whole-session interval.
void EndLastTransferSessions(CMOPFL& file, const COleDateTime& end, int nEndFlag, int nEndSample);

// "CD_FORCE" containers get the force coefficients [c0, c1, c2], the two
// distance legs the pedal circumference [crank length / 1000 x 2 pi] in metres.
void SetTransferCoefficients(const CPFLContainerLists& lists, double c0, double c1, double c2, int nCrankLength);

// Special field 1010 of every person of the file := the crank length as
// decimal text, stored back into the person's special-fields bytes.
void StoreTransferCrankLength(CMOPFL& file, int nCrankLength);
