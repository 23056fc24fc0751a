/* Added to the linker's own script for the 32-bit plug-in: the unwind
   tables of the C run-time's start-up objects go, as the plug-in's own are
   never written. No unwinder reads them: the plug-in neither throws nor
   registers its frames with one. */
SECTIONS
{
  /DISCARD/ : { *(.eh_frame) *(.eh_frame.*) }
}
INSERT BEFORE .text;
