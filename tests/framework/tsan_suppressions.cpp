// Mesa's software rasteriser destroys a fence's mutex and condition once the
// fence has signalled, while the rasteriser thread that signalled it still
// returns from the broadcast: both sides are inside Mesa, whose threads wait
// on futexes that ThreadSanitizer does not see. Races in our code, and on
// our buffers that OpenGL reads, stay visible.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:pthread_mutex_destroy\n"
           "race:pthread_cond_destroy\n";
}
