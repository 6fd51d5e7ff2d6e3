// Every Chinese voice line is read back through the speech synthesiser's phoneme
// output and must carry the tones a Mandarin speaker says, syllable by
// syllable. This catches lines where the synthesiser reads each character in
// its dictionary tone and misses a tone change (一 and 不 inside a phrase).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>

#include "SoundCatalogue.h"

using namespace tolvane::game;

namespace {

// The tones espeak-ng prints for `words` (1-4, 5 for a neutral tone), one digit
// per syllable, or "?" when it cannot be run.
std::string spokenTones(std::string_view words) {
    const std::string command = "espeak-ng -q -x -v cmn-latn-pinyin '" + std::string(words) + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "?";
    std::string phonemes;
    char block[256];
    while (std::fgets(block, sizeof block, pipe)) phonemes += block;
    if (pclose(pipe) != 0) return "?";
    // Each syllable carries its pitch contour after the vowel (before a final
    // n or N): 55 level, 35 rising, 21 or 214 dipping, 51 falling; anything
    // else is the short neutral tone.
    static const std::map<std::string, char> kContours = {
        {"55", '1'}, {"35", '2'}, {"21", '3'}, {"214", '3'}, {"51", '4'}};
    static const std::regex kSyllableEnd("([0-9]+)[nN]?_");
    std::string tones;
    for (std::sregex_iterator it(phonemes.begin(), phonemes.end(), kSyllableEnd), end; it != end; ++it) {
        const auto found = kContours.find((*it)[1].str());
        tones += found == kContours.end() ? '5' : found->second;
    }
    return tones;
}

TEST(VoiceLines, AreSpokenWithTheTonesOfEverydayMandarin) {
    // Line -> tones as said at the table. 三个 has a neutral 个, 顺子 a neutral 子;
    // 一 is yí before a falling tone and yì before a level one; 不 is bú before a
    // falling tone; 小 before 王 is a half third tone.
    const std::map<std::string_view, std::string_view> expected = {
        {"三", "1"},
        {"四", "4"},
        {"五", "3"},
        {"六", "4"},
        {"七", "1"},
        {"八", "1"},
        {"九", "3"},
        {"十", "2"},
        {"勾", "1"},
        {"圈", "1"},
        {"K", "4"},
        {"尖", "1"},
        {"二", "4"},
        {"小王", "32"},
        {"大王", "42"},
        {"对三", "41"},
        {"对四", "44"},
        {"对五", "43"},
        {"对六", "44"},
        {"对七", "41"},
        {"对八", "41"},
        {"对九", "43"},
        {"对十", "42"},
        {"对勾", "41"},
        {"对圈", "41"},
        {"对K", "44"},
        {"对尖", "41"},
        {"对二", "44"},
        {"三个", "15"},
        {"三带一", "141"},
        {"三带一对", "1424"},
        {"顺子", "45"},
        {"连对", "24"},
        {"飞机", "11"},
        {"炸弹", "44"},
        {"王炸", "24"},
        {"不要", "24"},
        {"要不起", "443"},
        {"我就剩一张牌了", "3444125"},
        {"我就剩两张牌了", "3443125"},
        {"不叫", "24"},
        {"一分", "41"},
        {"两分", "31"},
        {"三分", "11"},
        {"春天", "11"},
        {"反春", "31"},
        {"托管", "13"},
        {"叫地主", "443"},
        {"抢地主", "343"},
        {"不抢", "43"},
        {"加倍", "14"},
        {"不加倍", "414"},
        {"明牌", "22"},
        {"取消托管", "3113"},
    };
    for (const SoundSpec& sound : soundCatalogue()) {
        if (sound.kind != SoundKind::Voice || sound.language != Language::Chinese) continue;
        const auto want = expected.find(sound.line);
        ASSERT_NE(want, expected.end()) << sound.file << " speaks a line this test does not know: " << sound.line;
        const std::string_view read = sound.pronunciation.empty() ? sound.line : sound.pronunciation;
        EXPECT_EQ(spokenTones(read), want->second) << sound.file << " (" << sound.line << ") read as " << read;
    }
}

}  // namespace
