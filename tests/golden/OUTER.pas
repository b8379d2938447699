unit outer;
interface
uses inner;
const greeting = 'out';
type pair = array [1..level] of char;
implementation
