#include "SoundCatalogue.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace tolvane::game {

namespace {

// The words of a line and, when the synthesiser needs help, how to read them.
struct Words {
    std::string_view text;
    std::string_view pronunciation = {};
};

// A line spoken by both voices; `middle` is the varying part of the file name.
struct SpokenLine {
    std::string_view middle;
    Words male;
    Words female = {};  // empty: the same words as the male voice
};

// Plays, passes and warnings under "sound/card/". Ranks are called the way
// players call them at the table: J "勾", Q "圈", A "尖"; "K" is read as the
// letter, which the Mandarin voice says clearly.
constexpr SpokenLine kCardLines[] = {
    {"single_3_", "三"},
    {"single_4_", "四"},
    {"single_5_", "五"},
    {"single_6_", "六"},
    {"single_7_", "七"},
    {"single_8_", "八"},
    {"single_9_", "九"},
    {"single_10_", "十"},
    {"single_11_", "勾"},
    {"single_12_", "圈"},
    {"single_13_", "K"},
    {"single_14_", "尖"},
    {"single_15_", "二"},
    {"single_16_", "小王"},
    {"single_17_", "大王"},
    {"double_3_", "对三"},
    {"double_4_", "对四"},
    {"double_5_", "对五"},
    {"double_6_", "对六"},
    {"double_7_", "对七"},
    {"double_8_", "对八"},
    {"double_9_", "对九"},
    {"double_10_", "对十"},
    {"double_11_", "对勾"},
    {"double_12_", "对圈"},
    {"double_13_", "对K"},
    {"double_14_", "对尖"},
    {"double_15_", "对二"},
    {"three_", "三个"},
    {"three_1_", "三带一"},
    {"three_2_", {"三带一对", "三带yi2对"}},
    {"shunzi_", "顺子"},
    {"doubleline_", "连对"},
    {"plane_", "飞机"},
    {"bomb_", "炸弹"},
    {"rocket_", "王炸"},
    {"pass_", {"不要", "bu2 yao4"}, {"要不起"}},
    {"last_1_", {"我就剩一张牌了", "我就剩yi4张牌了"}, {}},
    {"last_2_", "我就剩两张牌了"},
    // Announced at settlement when the round ends in a spring or an anti-spring.
    {"spring_", "春天"},
    {"antispring_", "反春"},
    // Hosting takes the human's seat, or gives it back.
    {"hosting_", "托管"},
    {"unhosting_", "取消托管"},
};

// Bids under "sound/qdz/".
constexpr SpokenLine kBidLines[] = {
    {"bj_", {"不叫", "bu2 jiao4"}, {}},
    {"score1_", {"一分", "yi4 分"}},
    {"score2_", "两分"},
    {"score3_", "三分"},
    // The rules variants' decisions.
    {"call_", {"叫地主", "叫di4主"}},
    {"rob_", {"抢地主", "抢di4主"}},
    {"norob_", {"不抢", "bu4 抢"}},
    {"double_", "加倍"},
    {"nodouble_", {"不加倍", "bu4 加倍"}},
    {"show_", "明牌"},
};

// The English twins of the lines above, by the same middles, in the words
// English-speaking players use: ranks as said at the table (jack, queen,
// king, ace, two, small and big joker), "pair of ...", "straight", "airplane".
constexpr SpokenLine kEnglishCardLines[] = {
    {"single_3_", "three"},
    {"single_4_", "four"},
    {"single_5_", "five"},
    {"single_6_", "six"},
    {"single_7_", "seven"},
    {"single_8_", "eight"},
    {"single_9_", "nine"},
    {"single_10_", "ten"},
    {"single_11_", "jack"},
    {"single_12_", "queen"},
    {"single_13_", "king"},
    {"single_14_", "ace"},
    {"single_15_", "two"},
    {"single_16_", "small joker"},
    {"single_17_", "big joker"},
    {"double_3_", "pair of threes"},
    {"double_4_", "pair of fours"},
    {"double_5_", "pair of fives"},
    {"double_6_", "pair of sixes"},
    {"double_7_", "pair of sevens"},
    {"double_8_", "pair of eights"},
    {"double_9_", "pair of nines"},
    {"double_10_", "pair of tens"},
    {"double_11_", "pair of jacks"},
    {"double_12_", "pair of queens"},
    {"double_13_", "pair of kings"},
    {"double_14_", "pair of aces"},
    {"double_15_", "pair of twos"},
    {"three_", "three of a kind"},
    {"three_1_", "three with one"},
    {"three_2_", "three with a pair"},
    {"shunzi_", "straight"},
    {"doubleline_", "pair straight"},
    {"plane_", "airplane"},
    {"bomb_", "bomb"},
    {"rocket_", "rocket"},
    // As in Chinese, the female voice's pass says it cannot beat the play.
    {"pass_", {"pass"}, {"can't beat that"}},
    {"last_1_", "one card left"},
    {"last_2_", "two cards left"},
    {"spring_", "spring"},
    {"antispring_", "anti-spring"},
    {"hosting_", "hosting on"},
    {"unhosting_", "hosting off"},
};

constexpr SpokenLine kEnglishBidLines[] = {
    {"bj_", "no bid"},
    {"score1_", "bid one"},
    {"score2_", "bid two"},
    {"score3_", "bid three"},
    // The rules variants' decisions.
    {"call_", "call the landlord"},
    {"rob_", "rob the landlord"},
    {"norob_", "don't rob"},
    {"double_", "double"},
    {"nodouble_", "no double"},
    {"show_", "show cards"},
};

// Card sounds and named effects: file and recipe.
struct SoundRecipe {
    std::string_view file;
    std::string_view recipe;
};

constexpr SoundRecipe kEffects[] = {
    {"sound/card/card_M.mp3", "card-flick"},
    {"sound/card/card_W.mp3", "card-flick-bright"},
    {"sound/card/card_click.mp3", "card-tap"},
    {"sound/card/card_deal.mp3", "card-deal"},
    {"Sound/btMusic.mp3", "button"},
    {"Sound/uiclick.mp3", "ui-click"},
    {"Sound/tick.mp3", "tick"},
    {"Sound/goldDown.mp3", "coins"},
    {"Sound/successound.mp3", "win"},
    {"Sound/failsound.mp3", "lose"},
    {"Sound/feiji.mp3", "airplane"},
    {"Sound/huojian.mp3", "rocket"},
    {"Sound/dan.mp3", "bomb"},
    {"Sound/shunzi.mp3", "sweep"},
    {"Sound/zhuanpanBegin.mp3", "wheel-start"},
    {"Sound/zhuanzhong.mp3", "wheel-stop"},
};

constexpr SoundRecipe kMusic[] = {
    {"Sound/gameback.mp3", "table"},
    {"Sound/game_bg_rapid.mp3", "rapid"},
    {"sound/music/game_music.mp3", "title"},
};

constexpr std::string_view kCardPrefix = "sound/card/card_";
constexpr std::string_view kBidPrefix = "sound/qdz/dz_";

// The folder in front of a language's voice lines: Chinese, the game's first
// language, keeps the names it always had.
std::string_view languageFolder(Language language) { return language == Language::English ? "en/" : ""; }

std::string voiceFile(std::string_view folderAndPrefix, std::string_view middle, Voice voice) {
    std::string file(folderAndPrefix);
    file += middle;
    file += voice == Voice::Male ? "M.mp3" : "W.mp3";
    return file;
}

// Built once; the deque keeps every file name at a fixed address so that the
// rows can refer to them by string_view.
struct Catalogue {
    std::deque<std::string> names;
    std::vector<SoundSpec> rows;

    void addVoices(Language language, std::string_view prefix, std::span<const SpokenLine> lines) {
        const std::string folderAndPrefix = std::string(languageFolder(language)) + std::string(prefix);
        for (Voice voice : {Voice::Male, Voice::Female}) {
            for (const SpokenLine& line : lines) {
                names.push_back(voiceFile(folderAndPrefix, line.middle, voice));
                const Words& words = voice == Voice::Female && !line.female.text.empty() ? line.female : line.male;
                rows.push_back({names.back(), SoundKind::Voice, voice, words.text, words.pronunciation, {}, language});
            }
        }
    }

    Catalogue() {
        addVoices(Language::Chinese, kCardPrefix, kCardLines);
        addVoices(Language::Chinese, kBidPrefix, kBidLines);
        addVoices(Language::English, kCardPrefix, kEnglishCardLines);
        addVoices(Language::English, kBidPrefix, kEnglishBidLines);
        for (const SoundRecipe& effect : kEffects) {
            rows.push_back({effect.file, SoundKind::Effect, Voice::None, {}, {}, effect.recipe});
        }
        for (const SoundRecipe& track : kMusic) {
            rows.push_back({track.file, SoundKind::Music, Voice::None, {}, {}, track.recipe});
        }
    }
};

const Catalogue& catalogue() {
    static const Catalogue instance;
    return instance;
}

}  // namespace

std::span<const SoundSpec> soundCatalogue() { return catalogue().rows; }

const SoundSpec* findSound(std::string_view file) {
    const auto& rows = catalogue().rows;
    auto it = std::find_if(rows.begin(), rows.end(), [file](const SoundSpec& row) { return row.file == file; });
    return it == rows.end() ? nullptr : &*it;
}

std::string cardVoiceFile(std::string_view middle, Voice voice) { return voiceFile(kCardPrefix, middle, voice); }

std::string bidVoiceFile(std::string_view middle, Voice voice) { return voiceFile(kBidPrefix, middle, voice); }

std::string namedSoundFile(std::string_view name) {
    std::string file = "Sound/";
    file += name;
    file += ".mp3";
    return file;
}

std::string localisedVoiceFile(std::string_view file, Language language) {
    const std::string_view folder = languageFolder(language);
    if (folder.empty()) return std::string(file);
    std::string twin = std::string(folder) + std::string(file);
    const SoundSpec* row = findSound(twin);
    return row && row->kind == SoundKind::Voice ? twin : std::string(file);
}

}  // namespace tolvane::game
