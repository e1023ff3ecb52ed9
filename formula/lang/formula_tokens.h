// Token codes of the formula language: what the lexer returns and the parser's terminals.
// They are part of the library's interface (an output's drawing style is the code of its
// style word, the trading outputs are addressed by their keywords' codes) and must not move.
// The bison grammar declares the same numbers explicitly, e.g. `%token NAME 257`; they live
// in a namespace of their own so that both sets of names can meet in one file. Single
// characters are their own character codes, as bison's character literals are.
#pragma once

namespace ftok {

enum Token : int {
    END = 0,
    BANG = '!',         // 33, used by no rule of the grammar
    PERCENT = '%',      // 37
    LPAREN = '(',       // 40
    RPAREN = ')',       // 41
    STAR = '*',         // 42
    PLUS = '+',         // 43
    COMMA = ',',        // 44
    MINUS = '-',        // 45
    DOT = '.',          // 46, used by no rule of the grammar
    SLASH = '/',        // 47
    SEMICOLON = ';',    // 59
    LT = '<',           // 60
    GT = '>',           // 62

    LEXER_ERROR = 256,  // the lexer could not go on (bison's YYerror: the parse fails)

    NAME = 257,         // an identifier that is neither a built-in nor a formula reference
    BUILTIN = 258,      // an identifier of the built-in table
    FORMULA_REF = 259,  // an identifier or dotted identifier naming another formula
    PARAM_P = 261,      // "^p"
    PARAM_T = 262,      // "^t"
    IF = 263,           // "if", "iff"
    IFN = 264,
    ENTERLONG = 265,
    EXITLONG = 266,
    ENTERSHORT = 267,
    EXITSHORT = 268,
    RETURN = 269,

    COLORRED = 270,     // the 22 style words, 270 to 291
    COLORBLUE = 271,
    COLORGREEN = 272,
    COLORCYAN = 273,
    COLORBLACK = 274,
    COLORMAGENTA = 275,
    COLORBROWN = 276,
    COLORLIGHTGRAY = 277,
    COLORDARKGRAY = 278,
    COLORLIGHTBLUE = 279,
    COLORLIGHTGREEN = 280,
    COLORLIGHTCYAN = 281,
    COLORLIGHTRED = 282,
    COLORLIGHTMAGENTA = 283,
    COLORYELLOW = 284,
    COLORWHITE = 285,
    DEFAULTKCOLOR = 286,
    DEFAULT = 287,      // also the style of every output that names none
    VOLSTICK = 288,
    COLORSTICK = 289,
    CIRCLEDOT = 290,
    NODRAW = 291,

    LE = 292,           // "<="
    GE = 293,           // ">="
    EQ = 294,           // "=", "=="
    NE = 295,           // "!="
    ASSIGN = 296,       // ":="
    COLON = 297,        // ":"
    AND = 298,          // "and", "&&"
    OR = 299,           // "or", "||"
    NUMBER = 300,
    STRING = 301,
};

constexpr int kFirstStyle = COLORRED;
constexpr int kLastStyle = NODRAW;
constexpr bool IsStyleToken(int code) { return code >= kFirstStyle && code <= kLastStyle; }
constexpr bool IsTradingToken(int code) { return code >= ENTERLONG && code <= EXITSHORT; }

}  // namespace ftok
