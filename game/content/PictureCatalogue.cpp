/*
 * Holds the fixed table of pictures the game names directly and answers lookups in it. Small
 * constexpr builders turn each row into a PictureSpec, and the wrappers shown and softEffect then
 * adjust a copy of it, so the whole table exists before any code runs. Lookups hand out views of
 * that one constant table and share no changing state, so they need no set-up and may come in any
 * order. Pixel density is passed on to the formula in PictureSets, and card frame names are
 * computed rather than listed.
 */
#include "PictureCatalogue.h"

namespace tolvane::game {

namespace {

using Art = PictureArt;
using Face = ButtonFace;

// Even enlarged by the button panel's 1.1, a width of 124 comes to 136.4 units and stays below the
// 142-unit slot. Raising it past 129 would exceed the slot at that scale.
constexpr int kButtonW = 124;
constexpr int kButtonH = 58;

// A picture drawn by its own routine, with an optional caption.
constexpr PictureSpec picture(std::string_view name, Art art, int width, int height, std::string_view text = {},
                              std::string_view english = {}) {
    // The values go in by position, so they must follow the field order of PictureSpec: the face
    // sits between the two captions, although this function takes the captions side by side. Both
    // captions are string views, so swapping them would still compile. The fields left out keep
    // their defaults: magnification 1, a hard edge and the hard-edged look.
    return {name, art, width, height, text, Face::Normal, english};
}

// A control button face.
constexpr PictureSpec button(std::string_view name, std::string_view caption, std::string_view english, Face face) {
    // This fills the row directly instead of going through picture(), which always sets the normal
    // face. All three faces of a button share one size, so changing face does not move or resize
    // it.
    return {name, Art::ControlButton, kButtonW, kButtonH, caption, face, english};
}

// A seat label (pass or bid), all the same size so they line up.
constexpr PictureSpec seatLabel(std::string_view name, std::string_view text, std::string_view english) {
    // Labels that need another width, such as the 360-unit "no_big_card.png", call picture() with
    // the same art instead.
    return picture(name, Art::TableLabel, 132, 60, text, english);
}

// The caption of a combination effect.
constexpr PictureSpec caption(std::string_view name, std::string_view text, std::string_view english, int width) {
    // Only the height is fixed. The width is left to the row because longer captions need more
    // room: the two-glyph ones below take 280 units and the three-glyph "三带二" takes 360.
    return picture(name, Art::EffectCaption, width, 120, text, english);
}

// `spec` as the game shows it: `magnification` times its design size.
constexpr PictureSpec shown(PictureSpec spec, float magnification, PictureEdge edge) {
    // The spec arrives by value, so only the copy changes. Width and height stay at the design
    // size; magnification affects the density alone. A hard-edged 240 x 200 picture shown at 2
    // gets density 6 in the 3x set, that is 1440 x 1200 pixels. Passing 1 is still useful, as the
    // full-screen backgrounds do, to choose the edge.
    spec.magnification = magnification;
    spec.edge = edge;
    return spec;
}

// `spec`, a soft effect (a glow, a flash, smoke).
constexpr PictureSpec softEffect(PictureSpec spec) {
    // The look is independent of the edge: it concerns storage, while the edge decides density.
    // "zhadan/e1.png" is therefore a soft effect that still has a hard edge and the full density
    // of its set.
    spec.look = PictureLook::SoftEffect;
    return spec;
}

// Each name must be unique, because a lookup stops at the first match and would never reach a
// second row. Control buttons come in threes: the plain name is the normal face, a trailing 1 the
// pressed one and a trailing 2 the disabled one. The digit is added to the whole base name, so
// "replay_speed2.png" is the normal face of ×2, while "replay_speed12.png" is the disabled face of
// ×1. The speed buttons leave the English caption empty although they carry text, so an empty one
// does not mean a picture without words.
constexpr PictureSpec kPictures[] = {
    // The two full-screen backgrounds are shown at scale 1.1 about the window
    // centre; 2080 x 800 covers the widest (2276 x 640 at 32:9) and the tallest
    // (1138 x 853.5 at 4:3) design areas. Their art is composed in the middle
    // 1280 x 800, what a 16:9 window shows, and only continues outwards.
    shown(picture("beijing.png", Art::TableFelt, 2080, 800), 1, PictureEdge::Smooth),
    picture("ren.png", Art::SwayingFigure, 120, 200),
    picture("beijing1.png", Art::CornerOrnament, 220, 150),
    shown(picture("background.png", Art::StartBackground, 2080, 800), 1, PictureEdge::Smooth),
    picture("clock.png", Art::TurnClock, 72, 80),
    picture("huangguan.png", Art::Crown, 96, 78),
    picture("dizhu6.png", Art::LandlordBadge, 44, 44, "地主", "Lord"),
    picture("backbig.png", Art::CardBack, 52, 65),
    picture("jipq2.png", Art::CounterStrip, 440, 68, "记牌器", "Counter"),
    picture("jinbi1.png", Art::Coin, 52, 52),
    // Wide enough that the longest toast (17 glyphs at size 30) fits the label's
    // width of the background less 120 on one line.
    picture("wenben.png", Art::ToastBackground, 660, 84),
    shown(picture("touming.png", Art::Transparent, 349, 458), 1, PictureEdge::Smooth),
    seatLabel("text_buchu.png", "不出", "Pass"),
    seatLabel("score_fold.png", "不叫", "No bid"),
    seatLabel("score_one.png", "1分", "1 pt"),
    seatLabel("score_two.png", "2分", "2 pts"),
    seatLabel("score_three.png", "3分", "3 pts"),
    picture("no_big_card.png", Art::TableLabel, 360, 72, "要不起", "Cannot beat"),
    button("buchu.png", "不出", "Pass", Face::Normal),
    button("buchu1.png", "不出", "Pass", Face::Pressed),
    button("buchu2.png", "不出", "Pass", Face::Disabled),
    button("kaolv.png", "重选", "Reset", Face::Normal),
    button("kaolv1.png", "重选", "Reset", Face::Pressed),
    button("kaolv2.png", "重选", "Reset", Face::Disabled),
    button("tishi.png", "提示", "Hint", Face::Normal),
    button("tishi1.png", "提示", "Hint", Face::Pressed),
    button("tishi2.png", "提示", "Hint", Face::Disabled),
    button("chupai.png", "出牌", "Play", Face::Normal),
    button("chupai1.png", "出牌", "Play", Face::Pressed),
    button("chupai2.png", "出牌", "Play", Face::Disabled),
    button("bujiao.png", "不叫", "No bid", Face::Normal),
    button("bujiao1.png", "不叫", "No bid", Face::Pressed),
    button("bujiao2.png", "不叫", "No bid", Face::Disabled),
    button("yifen.png", "1分", "1 pt", Face::Normal),
    button("yifen1.png", "1分", "1 pt", Face::Pressed),
    button("yifen2.png", "1分", "1 pt", Face::Disabled),
    button("2fen.png", "2分", "2 pts", Face::Normal),
    button("2fen1.png", "2分", "2 pts", Face::Pressed),
    button("2fen2.png", "2分", "2 pts", Face::Disabled),
    button("3fen.png", "3分", "3 pts", Face::Normal),
    button("3fen1.png", "3分", "3 pts", Face::Pressed),
    button("3fen2.png", "3分", "3 pts", Face::Disabled),
    button("jiaodizhu.png", "叫地主", "Call", Face::Normal),
    button("jiaodizhu1.png", "叫地主", "Call", Face::Pressed),
    button("jiaodizhu2.png", "叫地主", "Call", Face::Disabled),
    button("qiangdizhu.png", "抢地主", "Rob", Face::Normal),
    button("qiangdizhu1.png", "抢地主", "Rob", Face::Pressed),
    button("qiangdizhu2.png", "抢地主", "Rob", Face::Disabled),
    button("buqiang.png", "不抢", "No rob", Face::Normal),
    button("buqiang1.png", "不抢", "No rob", Face::Pressed),
    button("buqiang2.png", "不抢", "No rob", Face::Disabled),
    button("jiabei.png", "加倍", "Double", Face::Normal),
    button("jiabei1.png", "加倍", "Double", Face::Pressed),
    button("jiabei2.png", "加倍", "Double", Face::Disabled),
    button("bujiabei.png", "不加倍", "No double", Face::Normal),
    button("bujiabei1.png", "不加倍", "No double", Face::Pressed),
    button("bujiabei2.png", "不加倍", "No double", Face::Disabled),
    button("mingpai.png", "明牌", "Show", Face::Normal),
    button("mingpai1.png", "明牌", "Show", Face::Pressed),
    button("mingpai2.png", "明牌", "Show", Face::Disabled),
    button("bumingpai.png", "不明牌", "No show", Face::Normal),
    button("bumingpai1.png", "不明牌", "No show", Face::Pressed),
    button("bumingpai2.png", "不明牌", "No show", Face::Disabled),
    seatLabel("text_jiaodizhu.png", "叫地主", "Call"),
    seatLabel("text_qiangdizhu.png", "抢地主", "Rob"),
    seatLabel("text_buqiang.png", "不抢", "No rob"),
    seatLabel("text_jiabei.png", "加倍", "Double"),
    seatLabel("text_bujiabei.png", "不加倍", "No double"),
    seatLabel("text_mingpai.png", "明牌", "Show"),
    seatLabel("text_bumingpai.png", "不明牌", "No show"),
    button("tuoguan.png", "托管", "Auto", Face::Normal),
    button("tuoguan1.png", "托管", "Auto", Face::Pressed),
    button("tuoguan2.png", "托管", "Auto", Face::Disabled),
    button("quxiaotuoguan.png", "取消托管", "Manual", Face::Normal),
    button("quxiaotuoguan1.png", "取消托管", "Manual", Face::Pressed),
    button("quxiaotuoguan2.png", "取消托管", "Manual", Face::Disabled),
    picture("tuoguanzhong.png", Art::TableLabel, 200, 60, "托管中", "Auto-play"),
    // The replay's controls, the review's switch (off and on) and the result dialog's way into a replay.
    button("replay_leave.png", "返回", "Back", Face::Normal),
    button("replay_leave1.png", "返回", "Back", Face::Pressed),
    button("replay_leave2.png", "返回", "Back", Face::Disabled),
    button("replay_back.png", "上一手", "Prev", Face::Normal),
    button("replay_back1.png", "上一手", "Prev", Face::Pressed),
    button("replay_back2.png", "上一手", "Prev", Face::Disabled),
    button("replay_play.png", "播放", "Play", Face::Normal),
    button("replay_play1.png", "播放", "Play", Face::Pressed),
    button("replay_play2.png", "播放", "Play", Face::Disabled),
    button("replay_pause.png", "暂停", "Pause", Face::Normal),
    button("replay_pause1.png", "暂停", "Pause", Face::Pressed),
    button("replay_pause2.png", "暂停", "Pause", Face::Disabled),
    button("replay_forward.png", "下一手", "Next", Face::Normal),
    button("replay_forward1.png", "下一手", "Next", Face::Pressed),
    button("replay_forward2.png", "下一手", "Next", Face::Disabled),
    button("replay_speed1.png", "×1", {}, Face::Normal),
    button("replay_speed11.png", "×1", {}, Face::Pressed),
    button("replay_speed12.png", "×1", {}, Face::Disabled),
    button("replay_speed2.png", "×2", {}, Face::Normal),
    button("replay_speed21.png", "×2", {}, Face::Pressed),
    button("replay_speed22.png", "×2", {}, Face::Disabled),
    button("replay_speed4.png", "×4", {}, Face::Normal),
    button("replay_speed41.png", "×4", {}, Face::Pressed),
    button("replay_speed42.png", "×4", {}, Face::Disabled),
    button("replay_review.png", "复盘", "Review", Face::Normal),
    button("replay_review1.png", "复盘", "Review", Face::Pressed),
    button("replay_review2.png", "复盘", "Review", Face::Disabled),
    button("replay_review_on.png", "复盘中", "Reviewing", Face::Normal),
    button("replay_review_on1.png", "复盘中", "Reviewing", Face::Pressed),
    button("replay_review_on2.png", "复盘中", "Reviewing", Face::Disabled),
    button("replay_round.png", "回放本局", "Replay", Face::Normal),
    button("replay_round1.png", "回放本局", "Replay", Face::Pressed),
    button("replay_round2.png", "回放本局", "Replay", Face::Disabled),
    picture("feiji/1q.png", Art::Airplane, 300, 150),
    caption("feiji/1w.png", "飞机", "Airplane", 280),
    picture("zhadan/o.png", Art::Bomb, 140, 180),
    softEffect(picture("zhadan/e1.png", Art::ExplosionFlash, 400, 360)),
    caption("zhadan/1.png", "炸弹", "Bomb", 280),
    // The rocket's body wears the jokers' word: 王, or the J of JOKER.
    picture("huojian/11111111.png", Art::Rocket, 90, 220, "王", "J"),
    caption("huojian/2222.png", "王炸", "Rocket", 280),
    caption("he/cc.png", "顺子", "Straight", 280),
    caption("he/xx.png", "连对", "Pair Chain", 280),
    caption("he/zz.png", "三带二", "Triple + Pair", 360),
    picture("lose/dian_00.png", Art::StormCloud, 560, 360),
    // Same size as the "dzdh1" frames that replace it.
    shown(picture("yanhua/10001.png", Art::FireworksLaunch, 240, 200), 2, PictureEdge::Hard),
    // Textures named only by the particle files.
    // The airplane's smoke is drawn at scale 5; a soft puff.
    softEffect(shown(picture("feiji/yan.png", Art::SmokePuff, 64, 64), 5, PictureEdge::Soft)),
    picture("lose/raindrop.png", Art::Raindrop, 32, 32),
};

}  // namespace

// The span refers to the static table itself, so it stays valid for the whole run and keeps the
// order of the rows.
std::span<const PictureSpec> pictureCatalogue() { return kPictures; }

const PictureSpec* findPicture(std::string_view name) {
    for (const PictureSpec& spec : kPictures) {
        // The match is exact and includes the folder: "feiji/1q.png" is found, "1q.png" is not.
        // The loop variable must remain a reference, since the address returned has to be that of
        // the table row and not of a local copy.
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

double pictureDensity(const PictureSpec& spec, int setScale) {
    // Three arguments select the overload in PictureSets, so this does not call itself. For
    // "feiji/yan.png" (magnification 5, soft) in the 1x set it gives 5 x 2 / 8 = 1.25, which makes
    // 64 units 80 pixels.
    return pictureDensity(spec.magnification, spec.edge, setScale);
}

// The number is written without padding, and the caller must keep it within 0..53. Code 13 gives
// "poke13.png", the six of hearts: 13 / 4 = 3 is the fourth rank and 13 % 4 = 1 is hearts.
std::string cardFrameName(int code) { return "poke" + std::to_string(code) + ".png"; }

}  // namespace tolvane::game
