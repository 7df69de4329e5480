/*
 * Builds three fixed Chinese HTML pages from text compiled into the program: the path picks a
 * title and a body, and one shared frame turns them into a whole document.
 */
#include "service/InfoPages.h"

namespace svc {

namespace {
// Title and body go in as they stand, with no HTML escaping, so they must be ready markup like the
// constants below. The title appears twice, in the head and as the heading.
QByteArray wrap(const char* title, const char* body)
{
    return QByteArray("<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                      "<title>")
        + title
        + "</title><style>body{font-family:sans-serif;margin:1.2em;line-height:1.6;color:#333}"
          "h1{font-size:1.3em;color:#3B9EE3}</style></head><body><h1>"
        + title + "</h1>" + body + "</body></html>\n";
}
} // namespace

// The match is exact and case-sensitive: "/about.html" gives a page, "/About.html" or "/about"
// does not.
QByteArray InfoPages::page(const QByteArray& path)
{
    if (path == "/about.html")
        return wrap("关于我们",
            "<p>Keltura 是一款陪伴高中同学练习英语听说的应用。跟着课本逐句听原音、录下自己的朗读，"
            "马上就能看到每个单词的发音评分。</p>"
            "<p>学习记录保存在手机上，同步后老师可以看到你的练习情况并给出点评。</p>");
    if (path == "/problem.html")
        return wrap("常见问题",
            "<h2>为什么录音没有评分？</h2><p>请确认已允许应用使用麦克风，并在安静的环境里靠近手机朗读。</p>"
            "<h2>课程包下载失败怎么办？</h2><p>请检查网络连接和手机剩余空间（至少 30MB），然后重试。</p>"
            "<h2>换了手机，学习记录还在吗？</h2><p>在原手机上点击“同步”后，用同一账号在新手机登录并同步即可。</p>"
            "<h2>忘记了密码？</h2><p>请联系你的老师或客服重置密码。</p>");
    if (path == "/policy.html")
        return wrap("Keltura服务协议",
            "<p>欢迎使用 Keltura。注册即表示你已阅读并同意本协议。</p>"
            "<h2>一、账号</h2><p>请妥善保管你的用户名和密码，不要把账号借给他人使用。</p>"
            "<h2>二、学习数据</h2><p>你的练习记录和录音评分只用于帮助你和你的老师了解学习情况，"
            "我们不会把它们用于其他目的。</p>"
            "<h2>三、使用规范</h2><p>请文明使用本应用，不得上传违法或侵害他人权益的内容。</p>"
            "<h2>四、协议变更</h2><p>协议如有更新，将在应用内公布。</p>");
    // The frame makes a known page non-empty, so an empty result can only mean an unknown path.
    return {};
}

} // namespace svc
