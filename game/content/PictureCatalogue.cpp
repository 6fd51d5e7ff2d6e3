#include "PictureCatalogue.h"

namespace tolvane::game {

namespace {

using Art = PictureArt;
using Face = ButtonFace;

constexpr int kButtonW = 124;
constexpr int kButtonH = 58;

// A picture drawn by its own routine, with an optional caption.
constexpr PictureSpec picture(std::string_view name, Art art, int width, int height, std::string_view text = {}) {
    return {name, art, width, height, text, Face::Normal};
}

// A control button face.
constexpr PictureSpec button(std::string_view name, std::string_view caption, Face face) {
    return {name, Art::ControlButton, kButtonW, kButtonH, caption, face};
}

// A seat label (pass or bid), all the same size so they line up.
constexpr PictureSpec seatLabel(std::string_view name, std::string_view text) {
    return picture(name, Art::TableLabel, 132, 60, text);
}

// The caption of a combination effect.
constexpr PictureSpec caption(std::string_view name, std::string_view text, int width) {
    return picture(name, Art::EffectCaption, width, 120, text);
}

// `spec` as the game shows it: `magnification` times its design size.
constexpr PictureSpec shown(PictureSpec spec, float magnification, PictureEdge edge) {
    spec.magnification = magnification;
    spec.edge = edge;
    return spec;
}

// `spec`, a soft effect (a glow, a flash, smoke).
constexpr PictureSpec softEffect(PictureSpec spec) {
    spec.look = PictureLook::SoftEffect;
    return spec;
}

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
    picture("dizhu6.png", Art::LandlordBadge, 44, 44, "地主"),
    picture("backbig.png", Art::CardBack, 52, 65),
    picture("jipq2.png", Art::CounterStrip, 440, 68, "记牌器"),
    picture("jinbi1.png", Art::Coin, 52, 52),
    // Wide enough that the longest toast (17 glyphs at size 30) fits the label's
    // width of the background less 120 on one line.
    picture("wenben.png", Art::ToastBackground, 660, 84),
    shown(picture("touming.png", Art::Transparent, 349, 458), 1, PictureEdge::Smooth),
    seatLabel("text_buchu.png", "不出"),
    seatLabel("score_fold.png", "不叫"),
    seatLabel("score_one.png", "1分"),
    seatLabel("score_two.png", "2分"),
    seatLabel("score_three.png", "3分"),
    picture("no_big_card.png", Art::TableLabel, 360, 72, "要不起"),
    button("buchu.png", "不出", Face::Normal),
    button("buchu1.png", "不出", Face::Pressed),
    button("buchu2.png", "不出", Face::Disabled),
    button("kaolv.png", "重选", Face::Normal),
    button("kaolv1.png", "重选", Face::Pressed),
    button("kaolv2.png", "重选", Face::Disabled),
    button("tishi.png", "提示", Face::Normal),
    button("tishi1.png", "提示", Face::Pressed),
    button("tishi2.png", "提示", Face::Disabled),
    button("chupai.png", "出牌", Face::Normal),
    button("chupai1.png", "出牌", Face::Pressed),
    button("chupai2.png", "出牌", Face::Disabled),
    button("bujiao.png", "不叫", Face::Normal),
    button("bujiao1.png", "不叫", Face::Pressed),
    button("bujiao2.png", "不叫", Face::Disabled),
    button("yifen.png", "1分", Face::Normal),
    button("yifen1.png", "1分", Face::Pressed),
    button("yifen2.png", "1分", Face::Disabled),
    button("2fen.png", "2分", Face::Normal),
    button("2fen1.png", "2分", Face::Pressed),
    button("2fen2.png", "2分", Face::Disabled),
    button("3fen.png", "3分", Face::Normal),
    button("3fen1.png", "3分", Face::Pressed),
    button("3fen2.png", "3分", Face::Disabled),
    button("jiaodizhu.png", "叫地主", Face::Normal),
    button("jiaodizhu1.png", "叫地主", Face::Pressed),
    button("jiaodizhu2.png", "叫地主", Face::Disabled),
    button("qiangdizhu.png", "抢地主", Face::Normal),
    button("qiangdizhu1.png", "抢地主", Face::Pressed),
    button("qiangdizhu2.png", "抢地主", Face::Disabled),
    button("buqiang.png", "不抢", Face::Normal),
    button("buqiang1.png", "不抢", Face::Pressed),
    button("buqiang2.png", "不抢", Face::Disabled),
    button("jiabei.png", "加倍", Face::Normal),
    button("jiabei1.png", "加倍", Face::Pressed),
    button("jiabei2.png", "加倍", Face::Disabled),
    button("bujiabei.png", "不加倍", Face::Normal),
    button("bujiabei1.png", "不加倍", Face::Pressed),
    button("bujiabei2.png", "不加倍", Face::Disabled),
    button("mingpai.png", "明牌", Face::Normal),
    button("mingpai1.png", "明牌", Face::Pressed),
    button("mingpai2.png", "明牌", Face::Disabled),
    button("bumingpai.png", "不明牌", Face::Normal),
    button("bumingpai1.png", "不明牌", Face::Pressed),
    button("bumingpai2.png", "不明牌", Face::Disabled),
    seatLabel("text_jiaodizhu.png", "叫地主"),
    seatLabel("text_qiangdizhu.png", "抢地主"),
    seatLabel("text_buqiang.png", "不抢"),
    seatLabel("text_jiabei.png", "加倍"),
    seatLabel("text_bujiabei.png", "不加倍"),
    seatLabel("text_mingpai.png", "明牌"),
    seatLabel("text_bumingpai.png", "不明牌"),
    button("tuoguan.png", "托管", Face::Normal),
    button("tuoguan1.png", "托管", Face::Pressed),
    button("tuoguan2.png", "托管", Face::Disabled),
    button("quxiaotuoguan.png", "取消托管", Face::Normal),
    button("quxiaotuoguan1.png", "取消托管", Face::Pressed),
    button("quxiaotuoguan2.png", "取消托管", Face::Disabled),
    picture("tuoguanzhong.png", Art::TableLabel, 200, 60, "托管中"),
    picture("feiji/1q.png", Art::Airplane, 300, 150),
    caption("feiji/1w.png", "飞机", 280),
    picture("zhadan/o.png", Art::Bomb, 140, 180),
    softEffect(picture("zhadan/e1.png", Art::ExplosionFlash, 400, 360)),
    caption("zhadan/1.png", "炸弹", 280),
    picture("huojian/11111111.png", Art::Rocket, 90, 220),
    caption("huojian/2222.png", "王炸", 280),
    caption("he/cc.png", "顺子", 280),
    caption("he/xx.png", "连对", 280),
    caption("he/zz.png", "三带二", 360),
    picture("lose/dian_00.png", Art::StormCloud, 560, 360),
    // Same size as the "dzdh1" frames that replace it.
    shown(picture("yanhua/10001.png", Art::FireworksLaunch, 240, 200), 2, PictureEdge::Hard),
    // Textures named only by the particle files.
    // The airplane's smoke is drawn at scale 5; a soft puff.
    softEffect(shown(picture("feiji/yan.png", Art::SmokePuff, 64, 64), 5, PictureEdge::Soft)),
    picture("lose/raindrop.png", Art::Raindrop, 32, 32),
};

}  // namespace

std::span<const PictureSpec> pictureCatalogue() { return kPictures; }

const PictureSpec* findPicture(std::string_view name) {
    for (const PictureSpec& spec : kPictures) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

double pictureDensity(const PictureSpec& spec, int setScale) {
    return pictureDensity(spec.magnification, spec.edge, setScale);
}

std::string cardFrameName(int code) { return "poke" + std::to_string(code) + ".png"; }

}  // namespace tolvane::game
