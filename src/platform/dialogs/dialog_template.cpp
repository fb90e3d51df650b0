// A reader for the resource-script subset our dialog templates use: one DIALOG statement with
// STYLE, CAPTION and FONT, and generic CONTROL statements between BEGIN and END. Bad input gives a
// message with its line, never a crash.
#include "platform/dialogs/dialog_template.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

// Reads a dialog template in one pass, with a lexer that cuts the text into tokens and a parser
// that looks one token ahead. Each grammar method checks the current token, moves past it when it
// fits and otherwise records a message and returns false, which the callers pass straight up.
// ParseDialogTemplate runs this on a scratch template and hands the result over only when the
// whole text was accepted.
constexpr size_t kMaxControls = 255;
// Measured on the decoded string, after doubled quotes and backslash escapes have shrunk to one
// character.
constexpr size_t kMaxText = 255;
constexpr long kMaxCoordinate = 32767;

// `text` holds the upper-cased name, the decoded string, the number as written or, for most Bad
// tokens, the message to show. `number` counts only for Number.
struct Token {
    enum Kind { End, Name, Number, String, Comma, Bar, Open, Close, Bad } kind = End;
    std::string text;
    long number = 0;
    int line = 1;
};

// Keeps a reference to the text, which must outlive the lexer. Once the text is used up, Next
// returns End on every further call.
class Lexer {
  public:
    explicit Lexer(const std::string& text) : text_(text) {}

    Token Next() {
        SkipBlanks();
        Token token;
        // Taken after the blanks are skipped, so it is the line the token starts on, not the one
        // where the previous token ended.
        token.line = line_;
        if (pos_ >= text_.size()) {
            return token;
        }
        char c = text_[pos_];
        if (c == ',') {
            ++pos_;
            token.kind = Token::Comma;
        } else if (c == '|') {
            ++pos_;
            token.kind = Token::Bar;
        } else if (c == '{') {
            ++pos_;
            token.kind = Token::Open;
        } else if (c == '}') {
            ++pos_;
            token.kind = Token::Close;
        } else if (c == '"') {
            // The token is passed in so that the reader can turn it into Bad when the closing
            // quote is missing.
            ReadString(token);
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            ReadNumber(token);
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = pos_;
            while (pos_ < text_.size() &&
                   (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
                ++pos_;
            }
            token.kind = Token::Name;
            token.text = text_.substr(start, pos_ - start);
            // Names are upper-cased here, so keywords and style names match in any case: `begin`
            // reads as BEGIN.
            std::transform(token.text.begin(), token.text.end(), token.text.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        } else {
            token.kind = Token::Bad;
            token.text = std::string(1, c);
            // The unknown character is consumed too, so the lexer moves on with every call.
            ++pos_;
        }
        return token;
    }

  private:
    // `atLineStart_` stays true over blanks and comments and turns false at the first token, so an
    // indented # still starts a preprocessor line, while one after a token is left for Next to
    // report as Bad.
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                atLineStart_ = true;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                // SkipLine stops before the newline, which the next round of this loop counts.
                SkipLine();
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                pos_ += 2;
                while (pos_ + 1 < text_.size() && !(text_[pos_] == '*' && text_[pos_ + 1] == '/')) {
                    // The comparison adds 1 for a newline, keeping line numbers right after a
                    // comment of several lines.
                    line_ += text_[pos_] == '\n';
                    ++pos_;
                }
                // A comment that is never closed leaves the loop at the last character; the clamp
                // then puts the position at the end of the text instead of past it.
                pos_ = std::min(text_.size(), pos_ + 2);
            } else if (c == '#' && atLineStart_) {
                SkipLine();  // preprocessor lines (#include "...") mean nothing here
            } else {
                atLineStart_ = false;
                return;
            }
        }
    }

    void SkipLine() {
        while (pos_ < text_.size() && text_[pos_] != '\n') {
            ++pos_;
        }
    }

    void ReadString(Token& token) {
        ++pos_;
        token.kind = Token::String;
        for (;;) {
            // The newline is left unread, so SkipBlanks still counts it.
            if (pos_ >= text_.size() || text_[pos_] == '\n') {
                token.kind = Token::Bad;
                token.text = "unterminated string";
                return;
            }
            char c = text_[pos_++];
            if (c == '"') {
                // Looks one character ahead to tell a closing quote from a doubled one: "a""b"
                // gives a"b.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    token.text.push_back('"');  // "" stands for one quote
                    ++pos_;
                    continue;
                }
                return;
            }
            if (c == '\\' && pos_ < text_.size()) {
                // Apart from n and t, the character after a backslash stands for itself, so \"
                // does not end the string.
                char e = text_[pos_++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
            token.text.push_back(c);
        }
    }

    void ReadNumber(Token& token) {
        size_t start = pos_;
        if (text_[pos_] == '-') {
            ++pos_;
        }
        // Takes letters as well as digits, so 12abc becomes one bad number and not 12 followed by
        // a name.
        while (pos_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
        token.text = text_.substr(start, pos_ - start);
        std::string digits = token.text;
        if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l')) {
            digits.pop_back();  // 0x8000L
        }
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old value would
        // make a good number look bad.
        errno = 0;
        // Base 0 follows the C prefixes: 0x10 is 16 and 010 is 8.
        long long value = std::strtoll(digits.c_str(), &end, 0);
        if (digits.empty() || digits == "-" || *end != '\0' || errno != 0 || value > 0xFFFFFFFFLL ||
            value < -0x80000000LL) {
            token.kind = Token::Bad;
            token.text = "bad number \"" + token.text + "\"";
            return;
        }
        token.kind = Token::Number;
        // Where long has 32 bits, values above 0x7FFFFFFF turn negative here; the cast to DWORD in
        // Style gives back the same bits.
        token.number = static_cast<long>(value);
    }

    const std::string& text_;
    size_t pos_ = 0;
    int line_ = 1;
    bool atLineStart_ = true;
};

struct NamedStyle {
    const char* name;
    DWORD value;
};
// Names must be in upper case, as the lexer delivers them. Entries with value 0, such as
// BS_PUSHBUTTON, add no bits but let the name be accepted.
constexpr NamedStyle kStyles[] = {
    {"WS_POPUP", WS_POPUP},
    {"WS_CHILD", WS_CHILD},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_DLGFRAME", WS_DLGFRAME},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_SETFONT", DS_SETFONT},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_CHECKBOX", BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_RADIOBUTTON", BS_RADIOBUTTON},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"BS_GROUPBOX", BS_GROUPBOX},
    {"ES_LEFT", ES_LEFT},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},
};

// `token_` is the first token not yet used. The constructor reads one ahead, so each method can
// test it at once and must leave the next unused token there on success.
class Parser {
  public:
    Parser(const std::string& text, std::string& error) : lexer_(text), error_(error) { Advance(); }

    // Expects the id, DIALOG, memory options, the rectangle, header statements and the controls.
    // `d` is filled along the way, so after a failure it holds a partial template.
    bool Dialog(DialogTemplate& d) {
        long id = 0;
        if (!Integer(id, "the dialog's id")) {
            return false;
        }
        d.id = static_cast<int>(id);
        if (!Keyword("DIALOG")) {
            return false;
        }
        // Memory options of old resource scripts.
        while (token_.kind == Token::Name &&
               (token_.text == "DISCARDABLE" || token_.text == "MOVEABLE" ||
                token_.text == "PURE" || token_.text == "IMPURE" || token_.text == "PRELOAD" ||
                token_.text == "LOADONCALL" || token_.text == "FIXED")) {
            Advance();
        }
        if (!Rectangle(d.x, d.y, d.width, d.height)) {
            return false;
        }
        // Header statements may come in any order, and a repeated one replaces the earlier value.
        // The loop ends at BEGIN or at a token that is no name, such as an opening brace.
        for (;;) {
            if (token_.kind != Token::Name) {
                break;
            }
            // Copied because Advance overwrites the token.
            std::string word = token_.text;
            if (word == "BEGIN") {
                break;
            }
            Advance();
            if (word == "STYLE") {
                if (!Style(d.style)) {
                    return false;
                }
            } else if (word == "CAPTION") {
                if (!String(d.caption, "the caption")) {
                    return false;
                }
            } else if (word == "FONT") {
                long points = 0;
                if (!Integer(points, "the font size") || !Comma() ||
                    !String(d.face, "the font name")) {
                    return false;
                }
                if (points <= 0 || points > 72) {
                    return Fail("font size " + std::to_string(points) + " out of range");
                }
                d.pointSize = static_cast<int>(points);
            } else {
                return Fail("unknown statement " + word);
            }
        }
        // Braces and BEGIN/END are interchangeable, and the closing form need not match the
        // opening one.
        if (token_.kind == Token::Open) {
            Advance();
        } else if (!Keyword("BEGIN")) {
            return false;
        }
        for (;;) {
            if (token_.kind == Token::Close ||
                (token_.kind == Token::Name && token_.text == "END")) {
                Advance();
                break;
            }
            // Tested before CONTROL so that a text that stops early gets its own message.
            if (token_.kind == Token::End) {
                return Fail("END missing");
            }
            if (!Keyword("CONTROL")) {
                return false;
            }
            // Checked before the control is read, so the 256th CONTROL statement fails.
            if (d.controls.size() >= kMaxControls) {
                return Fail("too many controls");
            }
            ControlTemplate c;
            long controlId = 0;
            // The chain stops at the first part that fails, with the error already recorded. An
            // accepted line reads: CONTROL "OK", IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP,
            // 10, 20, 50, 14.
            if (!String(c.text, "the control's text") || !Comma() ||
                !Integer(controlId, "the control's id") || !Comma() ||
                !String(c.className, "the control's class") || !Comma() || !Style(c.style) ||
                !Comma() || !Rectangle(c.x, c.y, c.width, c.height)) {
                return false;
            }
            // Covers signed and unsigned 16-bit ids; -1 and 65535 are both accepted and remain
            // different ids.
            if (controlId < -32768 || controlId > 65535) {
                return Fail("control id out of range");
            }
            c.id = static_cast<int>(controlId);
            // DialogPopup compares class names in upper case, so "Button" has to become "BUTTON".
            std::transform(c.className.begin(), c.className.end(), c.className.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
            d.controls.push_back(c);
        }
        if (token_.kind != Token::End) {
            return Fail("text after END");
        }
        return true;
    }

  private:
    void Advance() { token_ = lexer_.Next(); }

    // Returns false so that a caller can report and leave in one statement. The line is that of
    // the current token.
    bool Fail(const std::string& what) {
        error_ = "line " + std::to_string(token_.line) + ": " + what;
        return false;
    }

    std::string Describe() const {
        switch (token_.kind) {
            case Token::End:
                return "the end of the text";
            case Token::Bad:
                return token_.text;
            case Token::String:
                return "\"" + token_.text + "\"";
            case Token::Comma:
                return "\",\"";
            default:
                // Bars and braces carry no text and are named as a symbol.
                return token_.text.empty() ? "a symbol" : token_.text;
        }
    }

    bool Keyword(const char* word) {
        if (token_.kind != Token::Name || token_.text != word) {
            return Fail(std::string(word) + " expected, found " + Describe());
        }
        Advance();
        return true;
    }

    bool Comma() {
        if (token_.kind != Token::Comma) {
            return Fail("\",\" expected, found " + Describe());
        }
        Advance();
        return true;
    }

    // IDOK and IDCANCEL are the only names accepted for numbers. On failure `value` is left alone.
    bool Integer(long& value, const char* what) {
        if (token_.kind == Token::Number) {
            value = token_.number;
        } else if (token_.kind == Token::Name && token_.text == "IDOK") {
            value = IDOK;
        } else if (token_.kind == Token::Name && token_.text == "IDCANCEL") {
            value = IDCANCEL;
        } else {
            return Fail(std::string(what) + ": a number expected, found " + Describe());
        }
        Advance();
        return true;
    }

    bool String(std::string& value, const char* what) {
        if (token_.kind != Token::String) {
            return Fail(std::string(what) + ": a quoted text expected, found " + Describe());
        }
        if (token_.text.size() > kMaxText) {
            return Fail(std::string(what) + " is too long");
        }
        value = token_.text;
        Advance();
        return true;
    }

    // Works from left to right starting at 0, and NOT clears only bits set so far: WS_CAPTION |
    // NOT WS_BORDER leaves WS_DLGFRAME, while NOT WS_BORDER | WS_CAPTION leaves both.
    bool Style(DWORD& style) {
        style = 0;
        for (;;) {
            bool negate = false;
            if (token_.kind == Token::Name && token_.text == "NOT") {
                negate = true;
                Advance();
            }
            // StyleValue fills this inside the condition below, which is why its branch is empty.
            DWORD value = 0;
            if (token_.kind == Token::Number) {
                value = static_cast<DWORD>(token_.number);
            } else if (token_.kind == Token::Name && StyleValue(token_.text, value)) {
            } else {
                return Fail("unknown style " + Describe());
            }
            style = negate ? style & ~value : style | value;
            Advance();
            if (token_.kind != Token::Bar) {
                return true;
            }
            // After a bar another style must follow, so a trailing bar is an error.
            Advance();
        }
    }

    bool Rectangle(int& x, int& y, int& width, int& height) {
        // Collected here first, so the caller's four values change only when all of them are in
        // range.
        long v[4] = {0, 0, 0, 0};
        const char* names[4] = {"x", "y", "width", "height"};
        for (int i = 0; i < 4; ++i) {
            if (i > 0 && !Comma()) {
                return false;
            }
            if (!Integer(v[i], names[i])) {
                return false;
            }
            // Positions may be negative, down to -32767; width and height start at 0.
            long low = i < 2 ? -kMaxCoordinate : 0;
            if (v[i] < low || v[i] > kMaxCoordinate) {
                return Fail(std::string(names[i]) + " out of range");
            }
        }
        x = static_cast<int>(v[0]);
        y = static_cast<int>(v[1]);
        width = static_cast<int>(v[2]);
        height = static_cast<int>(v[3]);
        return true;
    }

    Lexer lexer_;
    Token token_;
    // The caller's string, which must outlive the parser.
    std::string& error_;
};

}  // namespace

// Reports success apart from the value, because 0 is a valid style. An unknown name leaves `value`
// unchanged.
bool StyleValue(const std::string& name, DWORD& value) {
    for (const NamedStyle& style : kStyles) {
        if (name == style.name) {
            value = style.value;
            return true;
        }
    }
    return false;
}

bool ParseDialogTemplate(const std::string& text, DialogTemplate& result, std::string& error) {
    DialogTemplate parsed;
    error.clear();
    Parser parser(text, error);
    if (!parser.Dialog(parsed)) {
        return false;
    }
    // Reached only after a full parse, so on failure the caller's `result` keeps its old content
    // and `error` holds the message.
    result = std::move(parsed);
    return true;
}

}  // namespace platform
