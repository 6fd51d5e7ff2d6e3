#pragma once
// The peak level every generated sound is brought to, by kind. The player
// adds whatever sounds at once and clips the sum at full scale, and a round
// often stacks two voice lines and an effect over the music (a pass in the
// frame after a play; a bomb's line, its explosion and the next seat's line;
// a last straight with its sweep and the win). With voices and effects 9 dB
// and the music 12 dB below full scale, the loudest such moments of many
// autoplayed rounds stay about 2 dB under it. The music stays a few dB below
// the lines, which must carry over it.

// dBFS: 0 is full scale.
inline constexpr double kVoicePeakDb = -9.0;
inline constexpr double kEffectPeakDb = -9.0;
inline constexpr double kMusicPeakDb = -12.0;

// The linear peak (full scale 1) of a level in dBFS.
float peakOf(double dbfs);
