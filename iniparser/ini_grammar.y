%code requires {
// Generated LALR(1) parser of the INI dialect.
class CIniLexer;
class CIniDocument;
struct IniParseContext {
    CIniLexer* lexer;
    CIniDocument* doc;
};
int IniParse(IniParseContext* ctx);
}

%code {
#include "ini_document.h"
#include "ini_lexer.h"
#include "ini_errors.h"

// The state stack starts small and grows, but not past a depth whose nesting the writer and
// the tree's destructors could no longer walk without exhausting the thread's stack.
#define YYINITDEPTH 100
#define YYMAXDEPTH INI_PARSER_MAX_DEPTH

static int iniyylex(char** value, IniParseContext* ctx) { return ctx->lexer->Next(value); }
static void iniyyerror(IniParseContext* ctx, const char* msg) { IniParserError(ctx->lexer, msg); }
}

%define api.pure full
%define api.prefix {iniyy}
%define api.token.prefix {TK_}
%define api.value.type {char*}
%define parse.error simple
%param {IniParseContext* ctx}

%token LTLT GTGT WORD DOMAIN STRING COMMENT EOL

%%

/* Every rule of the dialect is here, folded so that a value costs one reduction instead of
   three (word to scalar to item to list) and a header, comment, key or block one reduction
   less: the parser spends most of its time on reductions. An action runs in a state that
   needs no look-ahead exactly where it did before the folding, so what a failed parse
   leaves in the document is unchanged. */

document
    : %empty
    | document '[' WORD ']'                     { ctx->doc->OpenSection($3); }
    | document COMMENT                          { ctx->doc->AddComment($2); }
    | document key_head value_list
    | document domain_head '{' document '}'     { ctx->doc->CloseDomain(); }
    | document ';'
    | document EOL
    ;

domain_head
    : DOMAIN LTLT WORD GTGT             { ctx->doc->OpenDomain($3); }
    ;

key_head
    : WORD '='                          { ctx->doc->OpenKey($1); }
    ;

/* A list of items: a word or a quoted text (added as a value), a brace list, or a
   significant line end (an empty item that adds nothing). */
value_list
    : WORD                              { ctx->doc->AddText($1); }
    | STRING                            { ctx->doc->AddText($1); }
    | list_item
    | EOL
    | value_list ',' WORD               { ctx->doc->AddText($3); }
    | value_list ',' STRING             { ctx->doc->AddText($3); }
    | value_list ',' list_item
    | value_list ',' EOL
    ;

list_item
    : list_open value_list '}'          { ctx->doc->CloseList(); }
    | list_open value_list ',' '}'      { ctx->doc->CloseList(); }
    ;

list_open
    : '{'                               { ctx->doc->OpenList(); }
    | EOL '{'                           { ctx->doc->OpenList(); }
    ;

%%

int IniParse(IniParseContext* ctx) { return iniyyparse(ctx); }
