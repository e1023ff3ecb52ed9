/* The formula language. Terminal numbers are the lexer's token codes (formula_tokens.h);
   every action hands its work to the parser object, which keeps all state, so parses can
   nest (a formula calling a formula parses the callee while the caller's parse is open). */
%define api.pure full
%define api.prefix {fpy}
%define api.value.type {formula::SParseValue}
%define parse.error simple
%param {formula::CKPPar_NoPrint& P}

%code requires {
#include "formula_parser.h"
}

%code {
#define YYMAXDEPTH formula::kGrammarStackLimit
static int fpylex(formula::SParseValue* value, formula::CKPPar_NoPrint& P) { return P.Lex(value); }
static void fpyerror(formula::CKPPar_NoPrint& P, const char* message) { P.SyntaxError(message); }
#define ACT(call) do { if (!(call)) YYABORT; } while (0)
}

%token NAME 257 BUILTIN 258 FORMULA_REF 259 PARAM_P 261 PARAM_T 262 IF 263 IFN 264
%token ENTERLONG 265 EXITLONG 266 ENTERSHORT 267 EXITSHORT 268 RETURN 269
%token COLORRED 270 COLORBLUE 271 COLORGREEN 272 COLORCYAN 273 COLORBLACK 274 COLORMAGENTA 275
%token COLORBROWN 276 COLORLIGHTGRAY 277 COLORDARKGRAY 278 COLORLIGHTBLUE 279 COLORLIGHTGREEN 280
%token COLORLIGHTCYAN 281 COLORLIGHTRED 282 COLORLIGHTMAGENTA 283 COLORYELLOW 284 COLORWHITE 285
%token DEFAULTKCOLOR 286 DEFAULT 287 VOLSTICK 288 COLORSTICK 289 CIRCLEDOT 290 NODRAW 291
%token LE 292 GE 293 EQ 294 NE 295 ASSIGN 296 COLON 297 AND 298 OR 299 NUMBER 300 STRING 301

%left AND OR
%left LE GE '<' '>' EQ NE
%left '+' '-'
%left '*' '/'
%left '%'
%precedence UMINUS

%%

program
  : %empty
  | program temporary ';'
  | program output ';'
  | program parameter ';'
  ;

temporary
  : NAME ASSIGN expression              { ACT(P.DeclareTemporary($1.symbol, $3.value)); }
  ;

output
  : NAME COLON expression               { ACT(P.DeclareOutput(P.kNameOutput, $1.symbol, $3.value, 287)); }
  | NAME COLON expression ',' style     { ACT(P.DeclareOutput(P.kStyledOutput, $1.symbol, $3.value, $5.style)); }
  | trading COLON expression            { ACT(P.DeclareOutput(P.kTradingOutput, $1.symbol, $3.value, 287)); }
  | return COLON expression             { ACT(P.DeclareOutput(P.kReturnOutput, $1.symbol, $3.value, 287)); }
  ;

trading
  : ENTERLONG                           { P.SetDisplayText("ENTERLONG(多头买入)"); }
  | EXITLONG                            { P.SetDisplayText("EXITLONG(多头卖出)"); }
  | ENTERSHORT                          { P.SetDisplayText("ENTERSHORT(空头买入)"); }
  | EXITSHORT                           { P.SetDisplayText("EXITSHORT(空头卖出)"); }
  ;

return
  : RETURN                              { P.SetDisplayText("RETURN(自定义函数返回值)"); }
  ;

parameter
  : NAME binder PARAM_P '(' numbers ')' { ACT(P.DeclareParameter($1.symbol)); }
  | NAME binder PARAM_T '(' NUMBER ')'  { ACT(P.DeclareTypedParameter($1.symbol, $5.value.number)); }
  ;

binder
  : ASSIGN
  | COLON
  ;

numbers
  : NUMBER                              { P.AppendNumber($1.value.number); }
  | numbers ',' NUMBER                  { P.AppendNumber($3.value.number); }
  ;

expression
  : expression AND expression           { ACT(P.Binary(AND, $1.value, $3.value, &$$.value)); }
  | expression OR expression            { ACT(P.Binary(OR, $1.value, $3.value, &$$.value)); }
  | expression LE expression            { ACT(P.Binary(LE, $1.value, $3.value, &$$.value)); }
  | expression GE expression            { ACT(P.Binary(GE, $1.value, $3.value, &$$.value)); }
  | expression '<' expression           { ACT(P.Binary('<', $1.value, $3.value, &$$.value)); }
  | expression '>' expression           { ACT(P.Binary('>', $1.value, $3.value, &$$.value)); }
  | expression EQ expression            { ACT(P.Binary(EQ, $1.value, $3.value, &$$.value)); }
  | expression NE expression            { ACT(P.Binary(NE, $1.value, $3.value, &$$.value)); }
  | expression '+' expression           { ACT(P.Binary('+', $1.value, $3.value, &$$.value)); }
  | expression '-' expression           { ACT(P.Binary('-', $1.value, $3.value, &$$.value)); }
  | expression '*' expression           { ACT(P.Binary('*', $1.value, $3.value, &$$.value)); }
  | expression '/' expression           { ACT(P.Binary('/', $1.value, $3.value, &$$.value)); }
  | expression '%' expression           { ACT(P.Binary('%', $1.value, $3.value, &$$.value)); }
  | '-' expression %prec UMINUS         { ACT(P.Negate($2.value, &$$.value)); }
  | '(' expression ')'                  { $$ = $2; }
  | IF '(' expression ',' expression ',' expression ')'
                                        { ACT(P.Select($3.value, $5.value, $7.value, &$$.value)); }
  | IFN '(' expression ',' expression ',' expression ')'
                                        { ACT(P.Select($3.value, $7.value, $5.value, &$$.value)); }
  | NUMBER                              { $$.value = formula::NumberValue($1.value.number); }
  | NAME                                { ACT(P.UseName($1.symbol, &$$.value)); }
  | builtin_call
  | formula_call
  ;

builtin_call
  : builtin_head                        { ACT(P.CallBuiltin($1.func, &$$.value)); }
  | builtin_head '(' arguments ')'      { ACT(P.CallBuiltin($1.func, &$$.value)); }
  ;

builtin_head
  : BUILTIN                             { P.OpenArguments(); }
  ;

formula_call
  : formula_head                        { ACT(P.CallFormula($1.ref, &$$.value)); }
  | formula_head '(' arguments ')'      { ACT(P.CallFormula($1.ref, &$$.value)); }
  ;

formula_head
  : FORMULA_REF                         { P.OpenArguments(); }
  ;

arguments
  : %empty
  | expression                          { P.AppendArgument($1.value); }
  | arguments ',' expression            { P.AppendArgument($3.value); }
  | STRING                              { P.AppendArgument($1.value); }
  | arguments ',' STRING                { P.AppendArgument($3.value); }
  ;

style
  : COLORRED | COLORBLUE | COLORGREEN | COLORCYAN | COLORBLACK | COLORMAGENTA | COLORBROWN
  | COLORLIGHTGRAY | COLORDARKGRAY | COLORLIGHTBLUE | COLORLIGHTGREEN | COLORLIGHTCYAN
  | COLORLIGHTRED | COLORLIGHTMAGENTA | COLORYELLOW | COLORWHITE | DEFAULTKCOLOR | DEFAULT
  | VOLSTICK | COLORSTICK | CIRCLEDOT | NODRAW
  ;

%%

namespace formula {
int RunFormulaGrammar(CKPPar_NoPrint& parser) { return fpyparse(parser); }
}
